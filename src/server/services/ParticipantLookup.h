#pragma once

#include "server/storage/AthleteStore.h"
#include "server/storage/ClubStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

class Database;

// Finds the athlete, team or club a call names, or raises the fault for a missing one. The
// "of event" forms also refuse an object of another event (as missing).
class ParticipantLookup {
public:
    explicit ParticipantLookup(Database& db) : db_(db) {}

    AthleteRow athlete(int id);  // 240
    TeamRow team(int id);        // 241
    ClubRow club(int id);        // 242
    TeamRow team(int competitionId, int id);
    ClubRow club(int competitionId, int id);

private:
    Database& db_;
};

}  // namespace plj::server
