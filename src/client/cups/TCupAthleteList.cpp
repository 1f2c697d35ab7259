/*
 * Builds the cup result table in two phases. The constructor turns the finisher answer into one
 * TCupAthlete per distinct cup athlete, maps its custom values and events to column and event
 * indices, and registers each athlete and each team object in id lookups. addResults then appends
 * one aggregator's table at a time. Athlete results are routed by athlete id and team results go
 * to every finisher's object of that team, each into the slot numbered by how many tables of that
 * kind came before. The index getters map positions back to names and providers.
 */
#include "client/cups/TCupAthleteList.h"

#include "client/results/ResultText.h"

namespace plj::client {

TCupAthleteList::TCupAthleteList(const ws::getFinisherAthletesResponse& finishers,
                                 const ws::CupType& cup,
                                 const ws::getCustomCupColumnsResponse& customColumns)
    : columns_(customColumns), events_(cup.AssignedCompetitions) {
    for (const ws::FinisherType& finisher : finishers.Finisher) {
        // Finishers without an athlete record are left out.
        if (!finisher.Athlete)
            continue;
        const ws::CupAthleteType& cupAthlete = *finisher.Athlete;
        if (athleteIndex_.count(cupAthlete.AthleteID) != 0)
            continue;  // listed once, with what came first
        auto athlete = std::make_unique<TCupAthlete>(
            cupAthlete.AthleteID, cupAthlete.Name ? cupAthlete.Name->givenName : QString(),
            cupAthlete.Name ? cupAthlete.Name->surName : QString(), getNoOfCustomCols(),
            getNoOfCompetitions());
        // A column that is not among the copied ones gives index -1, and setCustomColData ignores
        // it.
        for (const ws::CustomInformationType& info : cupAthlete.CustomInformations) {
            if (info.Column)
                athlete->setCustomColData(getCustomColIndexForId(info.Column->ID), info.Value);
        }
        // The pointer stays valid after the unique_ptr moves into athletes_, because the object
        // itself never moves. Several finishers of the same team each add their own object to that
        // team's list.
        for (const ws::CupTeamType& team : finisher.Teams)
            teamIndex_[team.TeamID].push_back(&athlete->addTeam(team.TeamID, team.Name));
        // An event outside the cup gives index -1, and setParticipation ignores it.
        for (const ws::CompetitionAthleteType& entry : cupAthlete.AssignedAthletes) {
            if (entry.Competition)
                athlete->setParticipation(getCompetitionIndexForId(entry.Competition->ID));
        }
        athleteIndex_[athlete->id()] = athlete.get();
        athletes_.push_back(std::move(athlete));
    }
}

void TCupAthleteList::addResults(const ws::getResultTableResponse& table, const Provider& provider,
                                 ResultFormat format) {
    const bool team = table.ResultTableType && table.ResultTableType->Team;
    const QString pattern =
        table.ResultTableType ? table.ResultTableType->ResultUnitPattern : QString();
    // The result is rendered once and the text discarded; only a throw matters here.
    const auto check = [&](const ws::AssignedResultType& result) {
        // Rendered once here, so that a pattern that cannot be shown fails the load.
        (void)ResultToString(result, format, pattern);
    };
    if (!team) {
        // The slot equals the number of athlete tables added before, so it matches the index of
        // the provider appended below. For example, the second athlete table goes to slot 1, and
        // getAthAgg(1) returns its provider.
        const int slot = getNoOfAthleteAggs();
        for (const ws::AssignedResultType& result : table.Results) {
            const auto at = athleteIndex_.find(result.AthleteId);
            if (at == athleteIndex_.end())
                continue;
            check(result);
            at->second->addResult(slot, result, pattern, format);
        }
        // The provider is appended even when no result matched a finisher, which keeps slots and
        // providers aligned.
        athleteAggs_.push_back(provider);
        return;
    }
    const int slot = getNoOfTeamAggs();
    for (const ws::AssignedResultType& result : table.Results) {
        // Results that carry no team, or more than one, are skipped.
        if (result.TeamId.size() != 1)
            continue;
        const auto at = teamIndex_.find(result.TeamId.front());
        if (at == teamIndex_.end())
            continue;
        check(result);
        for (TCupTeam* object : at->second)
            object->addResult(slot, result, pattern, format);
    }
    // Teams are sorted once, after the first team table, because SortTeams ranks by slot 0. Later
    // team tables do not change the order.
    if (slot == 0) {
        for (const auto& athlete : athletes_)
            athlete->SortTeams();
    }
    teamAggs_.push_back(provider);
}

const TCupAthlete* TCupAthleteList::getAthlete(int index) const {
    if (index < 0 || index >= int(athletes_.size()))
        return nullptr;
    return athletes_[std::size_t(index)].get();
}

const TCupAthlete* TCupAthleteList::athleteById(int id) const {
    const auto at = athleteIndex_.find(id);
    return at == athleteIndex_.end() ? nullptr : at->second;
}

QString TCupAthleteList::getCompetitionName(int index) const {
    if (index < 0 || index >= int(events_.size()))
        return QString();
    return events_[std::size_t(index)].Name;
}

// Linear search; the index is the event's position among the cup's assigned competitions.
int TCupAthleteList::getCompetitionIndexForId(int eventId) const {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].ID == eventId)
            return int(i);
    }
    return -1;
}

QString TCupAthleteList::getCustomColumnName(int index) const {
    if (index < 0 || index >= int(columns_.size()))
        return QString();
    return columns_[std::size_t(index)].Name;
}

int TCupAthleteList::getCustomColIndexForId(int columnId) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].ID == columnId)
            return int(i);
    }
    return -1;
}

const TCupAthleteList::Provider* TCupAthleteList::getAthAgg(int index) const {
    if (index < 0 || index >= int(athleteAggs_.size()))
        return nullptr;
    return &athleteAggs_[std::size_t(index)];
}

const TCupAthleteList::Provider* TCupAthleteList::getTeamAgg(int index) const {
    if (index < 0 || index >= int(teamAggs_.size()))
        return nullptr;
    return &teamAggs_[std::size_t(index)];
}

}  // namespace plj::client
