/*
 * Removes an athlete or a team in two steps. First, athlete() and team() gather the results that
 * count for it and the disciplines whose lists hold it. Then remove() deletes those results, its
 * list places and finally the row. Gathering a team includes gathering each of its members, and
 * removing a team removes the team's results before those of its members.
 */
#include "server/services/ParticipantRemoval.h"

#include <algorithm>
#include <map>

#include "server/services/Lookup.h"
#include "server/services/ResultOwners.h"
#include "server/storage/ParticipationStore.h"

namespace plj::server {

ParticipantRemoval::ParticipantRemoval(Database& db, QString sessionId)
    : db_(db), sessionId_(std::move(sessionId)) {}

bool ParticipantRemoval::Team::membersHaveResults() const {
    return std::any_of(members.begin(), members.end(),
                       [](const Athlete& a) { return !a.results.empty(); });
}

bool ParticipantRemoval::Team::membersInLists() const {
    return std::any_of(members.begin(), members.end(),
                       [](const Athlete& a) { return !a.lists.empty(); });
}

ParticipantRemoval::Athlete ParticipantRemoval::athlete(const AthleteRow& row) {
    Athlete a{row, {}, ParticipationStore(db_).disciplinesOf(row.id)};
    ResultStore results(db_, sessionId_);
    a.results = results.heldBy(row.id);
    // The bib results of the whole event are scanned, and each one whose bib is among the
    // athlete's bibs is added after the results the athlete holds directly.
    for (const ResultRow& r : results.heldByBibs(row.competitionId)) {
        if (std::find(row.bibs.begin(), row.bibs.end(), r.bib) != row.bibs.end())
            a.results.push_back(r);
    }
    return a;
}

ParticipantRemoval::Team ParticipantRemoval::team(const TeamRow& row) {
    Team t{row, {}, {}, ParticipationStore(db_).disciplinesOf(row.id)};
    for (const AthleteRow& member : AthleteStore(db_).members(row.id))
        t.members.push_back(athlete(member));
    ResultStore results(db_, sessionId_);
    t.results = results.heldBy(row.id);
    // A bib result of a team discipline counts for the team of the bib's holder.
    const ResultOwners owners(db_, row.competitionId);
    // Caches for each discipline whether it is a team discipline, so each discipline is looked up
    // once however many bib results it has.
    std::map<int, bool> teamDiscipline;
    for (const ResultRow& r : results.heldByBibs(row.competitionId)) {
        auto known = teamDiscipline.find(r.disciplineId);
        if (known == teamDiscipline.end()) {
            const auto d = Lookup(db_).discipline(r.disciplineId);
            known =
                teamDiscipline.emplace(r.disciplineId, d.ResultTableType && d.ResultTableType->Team)
                    .first;
        }
        // Only team-discipline bib results whose owner, as ResultOwners resolves it, is this team
        // are taken.
        if (known->second && owners.ownerOf(r, true) == row.id)
            t.results.push_back(r);
    }
    return t;
}

void ParticipantRemoval::remove(const Athlete& athlete) {
    ResultStore results(db_, sessionId_);
    for (const ResultRow& r : athlete.results)
        results.remove(athlete.row.competitionId, r, athlete.row.id);
    for (int disciplineId : athlete.lists)
        ParticipationStore(db_).remove(disciplineId, athlete.row.id);
    // The row goes last, after the results and list places that refer to its id.
    AthleteStore(db_).remove(athlete.row.id);
}

void ParticipantRemoval::remove(const Team& team) {
    // The team's own results first: a bib result of a team discipline is found through the
    // member who holds the bib.
    ResultStore results(db_, sessionId_);
    for (const ResultRow& r : team.results)
        results.remove(team.row.competitionId, r, team.row.id);
    for (const Athlete& member : team.members) {
        // Each member is removed from a copy that leaves out, by result id, the results already
        // removed with the team. For example, a team result with id 7 found through a member's bib
        // is removed once, not again with the member.
        Athlete rest = member;
        rest.results.erase(std::remove_if(rest.results.begin(), rest.results.end(),
                                          [&](const ResultRow& r) {
                                              return std::any_of(
                                                  team.results.begin(), team.results.end(),
                                                  [&](const ResultRow& t) { return t.id == r.id; });
                                          }),
                           rest.results.end());
        remove(rest);
    }
    for (int disciplineId : team.lists)
        ParticipationStore(db_).remove(disciplineId, team.row.id);
    TeamStore(db_).remove(team.row.id);
}

}  // namespace plj::server
