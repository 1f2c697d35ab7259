#pragma once

#include <QString>
#include <vector>

#include "server/storage/AthleteStore.h"
#include "server/storage/ResultStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

class Database;

// What removing an athlete or a team takes with it, found before anything changes, and the
// removal itself: the results that count for it, its places in discipline lists and, for a
// team, its members with theirs.
class ParticipantRemoval {
public:
    ParticipantRemoval(Database& db, QString sessionId);

    struct Athlete {
        AthleteRow row;
        std::vector<ResultRow> results;
        std::vector<int> lists;  // disciplines whose lists hold the athlete
    };
    struct Team {
        TeamRow row;
        std::vector<Athlete> members;
        std::vector<ResultRow> results;  // of the team itself (held by it or by a member's bib)
        std::vector<int> lists;
        bool membersHaveResults() const;
        bool membersInLists() const;
    };

    Athlete athlete(const AthleteRow& row);
    Team team(const TeamRow& row);

    void remove(const Athlete& athlete);
    // Removes the team with its members.
    void remove(const Team& team);

private:
    Database& db_;
    QString sessionId_;
};

}  // namespace plj::server
