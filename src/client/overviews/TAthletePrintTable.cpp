/*
 * Orders, groups and cuts into pages the athletes of the athletes-per-team printout. perTeamLess
 * sorts by the page's club, puts athletes without team before the teams, then sorts by age class,
 * team, surname and given name. samePage decides where one page run ends, and pageContext builds
 * the header data for a run. getChunk uses both only when oneTeamPerPage_ is set. It scans forward
 * from currentIndex_ only, so a team forms a single run only if the items were added in
 * perTeamLess order.
 */
#include "client/overviews/TAthletePrintTable.h"

#include "client/overviews/TAthleteColMapper.h"
#include "client/overviews/TAthleteOverviewPrintContext.h"
#include "client/printing/TSimpleLineRenderer.h"
#include "core/GermanCollation.h"

namespace plj::client {

namespace {

using plj::ws::AthleteType;

// A team with TeamID 0 counts as no team. The pointer points into the athlete and is valid only as
// long as the athlete is.
const plj::ws::TeamType* teamOf(const AthleteType& athlete) {
    return athlete.Team && athlete.Team->TeamID != 0 ? &*athlete.Team : nullptr;
}

// The club a page names: the paying club of the athlete's team, the athlete's own club
// without team.
const plj::ws::ClubShortType* pageClub(const AthleteType& athlete) {
    // With a team, a missing billing club (or ClubId 0) gives nullptr even when the athlete has a
    // club of their own; there is no fallback.
    if (const plj::ws::TeamType* team = teamOf(athlete))
        return team->BillingClub && team->BillingClub->ClubId != 0 ? &*team->BillingClub : nullptr;
    return athlete.Club && athlete.Club->ClubId != 0 ? &*athlete.Club : nullptr;
}

// As with teams and clubs, an id of 0 counts as no age class.
const plj::ws::AgeClassType* ageClassOf(const plj::ws::TeamType& team) {
    return team.AgeClass && team.AgeClass->AgeClassID != 0 ? &*team.AgeClass : nullptr;
}

// Negative, 0 or positive; "none" sorts first, equal names by id so that two clubs or teams
// of the same name never mix.
template <class T, class Name, class Id>
int compareOptional(const T* a, const T* b, Name name, Id id) {
    // (a != nullptr) - (b != nullptr) gives -1 for (none, x), 1 for (x, none) and 0 for (none,
    // none).
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    if (const int byName = GermanCollation::compare(name(*a), name(*b)); byName != 0)
        return byName;
    // Compares instead of subtracting, so large ids cannot overflow. For ids 7 and 12 this gives 0
    // - 1 = -1.
    return (id(*a) > id(*b)) - (id(*a) < id(*b));
}

}  // namespace

TAthletePrintTable::TAthletePrintTable(bool oneTeamPerPage)
    : TItemListPrintTable(kRowHeight, std::make_shared<TAthleteColMapper>(),
                          std::make_shared<TSimpleLineRenderer>()),
      oneTeamPerPage_(oneTeamPerPage) {}

// A strict weak ordering built from three-way comparisons; each level decides only when the
// earlier levels tie.
bool TAthletePrintTable::perTeamLess(const AthleteType& a, const AthleteType& b) {
    const auto clubName = [](const plj::ws::ClubShortType& c) { return c.Name; };
    const auto clubId = [](const plj::ws::ClubShortType& c) { return c.ClubId; };
    if (const int c = compareOptional(pageClub(a), pageClub(b), clubName, clubId); c != 0)
        return c < 0;
    const plj::ws::TeamType* teamA = teamOf(a);
    const plj::ws::TeamType* teamB = teamOf(b);
    // Within the same club, the athlete without team sorts first.
    if ((teamA == nullptr) != (teamB == nullptr))
        return teamA == nullptr;
    // When both are without team, the age class and team are skipped and the names decide.
    if (teamA != nullptr) {
        const auto ageName = [](const plj::ws::AgeClassType& ac) { return ac.Name; };
        const auto ageId = [](const plj::ws::AgeClassType& ac) { return ac.AgeClassID; };
        if (const int c = compareOptional(ageClassOf(*teamA), ageClassOf(*teamB), ageName, ageId);
            c != 0)
            return c < 0;
        const auto teamName = [](const plj::ws::TeamType& t) { return t.Name; };
        const auto teamId = [](const plj::ws::TeamType& t) { return t.TeamID; };
        if (const int c = compareOptional(teamA, teamB, teamName, teamId); c != 0)
            return c < 0;
    }
    // An athlete without Name compares as an empty surname and an empty given name.
    const QString surA = a.Name ? a.Name->surName : QString();
    const QString surB = b.Name ? b.Name->surName : QString();
    if (const int c = GermanCollation::compare(surA, surB); c != 0)
        return c < 0;
    const QString givenA = a.Name ? a.Name->givenName : QString();
    const QString givenB = b.Name ? b.Name->givenName : QString();
    return GermanCollation::compare(givenA, givenB) < 0;
}

// Teams match by TeamID alone. A team athlete and an athlete without team never share a page.
bool TAthletePrintTable::samePage(const AthleteType& a, const AthleteType& b) {
    const plj::ws::TeamType* teamA = teamOf(a);
    const plj::ws::TeamType* teamB = teamOf(b);
    if (teamA != nullptr || teamB != nullptr)
        return teamA != nullptr && teamB != nullptr && teamA->TeamID == teamB->TeamID;
    // Athletes without team: one page run per club, so that the header's club is true for
    // every row of the page.
    const plj::ws::ClubShortType* clubA = pageClub(a);
    const plj::ws::ClubShortType* clubB = pageClub(b);
    // A missing club counts as id 0. So two athletes without team and without club share a page,
    // while clubs 4 and 9 split.
    return (clubA ? clubA->ClubId : 0) == (clubB ? clubB->ClubId : 0);
}

// Fields that are absent for the athlete stay std::nullopt; the team, age class and club are
// copied by value into the context.
std::shared_ptr<TAthleteOverviewPrintContext> TAthletePrintTable::pageContext(
    const AthleteType& athlete) {
    auto context = std::make_shared<TAthleteOverviewPrintContext>();
    if (const plj::ws::TeamType* team = teamOf(athlete)) {
        context->team = *team;
        if (const plj::ws::AgeClassType* ageClass = ageClassOf(*team))
            context->ageClass = *ageClass;
    }
    if (const plj::ws::ClubShortType* club = pageClub(athlete))
        context->club = *club;
    return context;
}

std::shared_ptr<IPLPrintObject> TAthletePrintTable::getChunk(int availableHeight) {
    // Without per-team pages, the base class cuts the table by height alone.
    if (!oneTeamPerPage_)
        return TItemListPrintTable::getChunk(availableHeight);
    const int total = getItemCount();
    if (currentIndex_ >= total)
        return nullptr;
    const AthleteType& first = *getItem(currentIndex_);
    // Each later athlete is compared with the run's first athlete, not with its neighbour.
    int runEnd = currentIndex_ + 1;
    while (runEnd < total && samePage(first, *getItem(runEnd)))
        ++runEnd;
    // The rest of the team spread evenly over the pages it still needs.
    const int count = rowsForNextPage(runEnd - currentIndex_, availableHeight, rowHeight_);
    // Every chunk of a run sets its context from its own first athlete. That athlete belongs to
    // the same run, so all pages of a team carry the same header data.
    setContextData(pageContext(first));
    std::shared_ptr<IPLPrintObject> page = makePage(currentIndex_, count);
    // The index advances by count, not to runEnd. The next call continues a long team and scans
    // its remaining run again from the new index.
    currentIndex_ += count;
    return page;
}

}  // namespace plj::client
