/*
 * Computes a squad's team list after a drag and drop. into() first removes duplicates from the
 * dropped teams with unique(). It then takes out of the list any dropped team already there,
 * shifting the insertion row, and walks the dropped teams, calling the Ask callback for each new
 * team whose age class differs from the chosen one. The accepted teams go in as one block.
 * ontoSquad() appends the dropped ids to the squad's ids and removes duplicates with uniqueIds(),
 * so ids already held keep their place.
 */
#include "client/teams/TeamDrop.h"

#include <algorithm>
#include <set>

namespace plj::client {

using namespace plj::ws;

std::vector<TeamType> TeamDrop::unique(const std::vector<TeamType>& teams) {
    std::vector<TeamType> out;
    std::set<int> seen;
    for (const TeamType& t : teams) {
        // set::insert reports false in .second for an id seen before, so only the first occurrence
        // of each TeamID is kept.
        if (seen.insert(t.TeamID).second)
            out.push_back(t);
    }
    return out;
}

std::vector<int> TeamDrop::uniqueIds(const std::vector<int>& ids) {
    std::vector<int> out;
    std::set<int> seen;
    for (int id : ids) {
        // Same first-occurrence rule as unique(), applied to plain ids.
        if (seen.insert(id).second)
            out.push_back(id);
    }
    return out;
}

TeamDrop::Result TeamDrop::into(const std::vector<TeamType>& list, int position,
                                const std::vector<TeamType>& dropped, int chosenAgeClass,
                                const Ask& ask) {
    const std::vector<TeamType> teams = unique(dropped);
    std::set<int> droppedIds;
    for (const TeamType& t : teams)
        droppedIds.insert(t.TeamID);
    std::set<int> before;
    for (const TeamType& t : list)
        before.insert(t.TeamID);

    Result result;
    // A negative position means the end, and a larger one is clamped to list.size(). Example: list
    // A,B,C,D, position 3, dropping B. B sits above row 3, so at becomes 2, and inserting B at
    // index 2 of A,C,D gives A,C,B,D.
    std::size_t at = position < 0 ? list.size() : std::min(std::size_t(position), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (droppedIds.count(list[i].TeamID) != 0) {
            if (i < at)
                --at;
            continue;
        }
        result.teams.push_back(list[i]);
    }
    // Keeps the insertion index inside the shortened list.
    at = std::min(at, result.teams.size());

    bool askMore = true;
    bool newTeamsStop = false;
    std::vector<TeamType> inserted;
    for (const TeamType& t : teams) {
        // Only teams absent from the list before the drop are checked against the age class. Moved
        // teams are never asked about and are always reinserted, since they were taken out above.
        const bool isNew = before.count(t.TeamID) == 0;
        if (isNew && newTeamsStop)
            continue;
        // A team without an age class yields 0, which never conflicts, and neither does a
        // chosenAgeClass of 0.
        const int ageClass = t.AgeClass ? t.AgeClass->AgeClassID : 0;
        if (isNew && askMore && chosenAgeClass != 0 && ageClass != 0 &&
            ageClass != chosenAgeClass) {
            // allowAll is true only when more than one distinct team was dropped. Skip leaves this
            // team out, Take keeps it, TakeAll keeps it and stops all further questions, and
            // Cancel keeps it but drops every later new team.
            switch (ask(t, teams.size() > 1)) {
                case AgeMismatchChoice::Skip:
                    continue;
                case AgeMismatchChoice::Take:
                    break;
                case AgeMismatchChoice::TakeAll:
                    askMore = false;
                    result.conflictAccepted = true;
                    break;
                case AgeMismatchChoice::Cancel:
                    // This team is taken, no further new one.
                    newTeamsStop = true;
                    break;
            }
        }
        inserted.push_back(t);
    }
    // The kept teams go in as one block, in dropped order, at the adjusted row.
    result.teams.insert(result.teams.begin() + std::ptrdiff_t(at), inserted.begin(),
                        inserted.end());
    return result;
}

std::vector<int> TeamDrop::ontoSquad(const std::vector<int>& squadTeams,
                                     const std::vector<int>& dropped) {
    std::vector<int> all = squadTeams;
    all.insert(all.end(), dropped.begin(), dropped.end());
    return uniqueIds(all);
}

}  // namespace plj::client
