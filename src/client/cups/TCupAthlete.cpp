/*
 * Holds one finisher of the cup result table. The constructor creates its custom values and
 * per-event participation flags empty, at a fixed size, and they are then filled by index. It also
 * owns its cup teams, which can be sorted by their first team aggregator. Writes at an
 * out-of-range index are ignored, and reads there give empty text, "-" or nullptr.
 */
#include "client/cups/TCupAthlete.h"

#include <algorithm>

#include "client/results/ResultCompare.h"

namespace plj::client {

namespace {

// A result counts for ranking only when it is present and its first value is not of the Info type.
bool comparable(const TCupResult* result) {
    return result != nullptr && result->getFirstResult().Type_ != ws::ResultValueType::Info;
}

// 1 when team a is better than b by the first team aggregator, -1 when worse, 0 when equal or
// not comparable.
int compareTeams(const TCupTeam& a, const TCupTeam& b) {
    // Slot 0 is the first team aggregator. A team with nothing in that slot ranks after any team
    // with a comparable result, and two such teams compare equal.
    const TCupResult* first = a.getResult(0);
    const TCupResult* second = b.getResult(0);
    if (first == nullptr)
        return comparable(second) ? -1 : 0;
    if (second == nullptr)
        return comparable(first) ? 1 : 0;
    return first->compareTo(*second);
}

}  // namespace

// A negative event count is clamped to zero, which leaves the flag vector empty. Each custom
// column starts as an empty string.
TCupAthlete::TCupAthlete(int id, QString givenName, QString surname, int customColumns, int events)
    : id_(id),
      givenName_(std::move(givenName)),
      surname_(std::move(surname)),
      participations_(std::size_t(std::max(events, 0)), false) {
    for (int i = 0; i < customColumns; ++i)
        custom_ << QString();
}

QString TCupAthlete::getCustomColData(int index) const {
    return custom_.value(index);
}

void TCupAthlete::setCustomColData(int index, const QString& value) {
    if (index >= 0 && index < custom_.size())
        custom_[index] = value;
}

QString TCupAthlete::getCompetitionParticipationString(int eventIndex) const {
    const bool took = eventIndex >= 0 && eventIndex < int(participations_.size()) &&
                      participations_[std::size_t(eventIndex)];
    return took ? QStringLiteral("x") : QStringLiteral("-");
}

void TCupAthlete::setParticipation(int eventIndex) {
    if (eventIndex >= 0 && eventIndex < int(participations_.size()))
        participations_[std::size_t(eventIndex)] = true;
}

int TCupAthlete::getNoOfParticipations() const {
    return int(std::count(participations_.begin(), participations_.end(), true));
}

TCupTeam* TCupAthlete::getTeam(int index) const {
    if (index < 0 || index >= int(teams_.size()))
        return nullptr;
    return teams_[std::size_t(index)].get();
}

TCupTeam& TCupAthlete::addTeam(int id, const QString& name) {
    // Teams are held by unique_ptr, so the returned reference stays valid when later teams are
    // added or the vector is sorted. The athlete list indexes teams by that reference.
    teams_.push_back(std::make_unique<TCupTeam>(id, name));
    return *teams_.back();
}

int TCupAthlete::getNoOfTeamsWithResults() const {
    return int(std::count_if(teams_.begin(), teams_.end(),
                             [](const auto& team) { return team->getNoOfResults() > 0; }));
}

void TCupAthlete::SortTeams() {
    // stable_sort keeps the answer's order among teams that compare equal, including teams that
    // have no comparable result.
    std::stable_sort(teams_.begin(), teams_.end(),
                     [](const auto& a, const auto& b) { return compareTeams(*a, *b) > 0; });
}

}  // namespace plj::client
