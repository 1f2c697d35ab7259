#pragma once

#include <QString>
#include <vector>

#include "server/storage/ResultStore.h"

namespace plj::server {

class Database;

// Keeps the competition lists in step with the squads assigned to their disciplines. An
// unlocked list is distributed anew (HeatPlanner) whenever what it is built from changes: the
// assigned squads, their numbers and teams, the teams' members, the discipline's mode and heat
// size. A locked list keeps its heats and positions: it only gains the entries that are new
// (after their team mates, else at the end of their planned heat) and loses those that left.
// Entries added by hand stay where they are; an entry the user removed by hand is not brought
// back until the list is redistributed.
class ListSync {
public:
    // What happens to an entry that leaves a list while it holds results in the discipline:
    // either it stays in the list (as if added by hand), or the change is refused with a fault
    // (45 for an athlete, 47 for a team, or the given id) unless forced, and the results go.
    struct Leavers {
        bool keepWithResults = true;
        bool force = false;
        int faultId = 0;
    };
    static Leavers keepWithResults() { return {}; }
    static Leavers ask(bool force, int faultId = 0) { return {false, force, faultId}; }

    ListSync(Database& db, QString sessionId) : db_(db), sessionId_(std::move(sessionId)) {}

    // rebuild: distribute an unlocked list anew even when its inputs are unchanged.
    void discipline(int disciplineId, const Leavers& leavers, bool rebuild = false);
    // Every list of the event that squads feed or fed.
    void competition(int competitionId, const Leavers& leavers);

    // The results in the discipline that count for the participant.
    std::vector<ResultRow> resultsOf(int disciplineId, int participantId);

private:
    Database& db_;
    QString sessionId_;
};

}  // namespace plj::server
