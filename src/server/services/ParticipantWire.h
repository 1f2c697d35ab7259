#pragma once

#include <map>
#include <optional>

#include "protocol/types/ParticipantTypes.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/ClubStore.h"
#include "server/storage/SquadStore.h"
#include "server/storage/TeamStore.h"

namespace plj::server {

class Database;

// Builds the wire form of the athletes and teams of one event (with their team, age class,
// squad, club and member count), reading each age class, club and team once per call.
class ParticipantWire {
public:
    ParticipantWire(Database& db, int competitionId) : db_(db), competitionId_(competitionId) {}

    plj::ws::AthleteType athlete(const AthleteRow& row);
    plj::ws::TeamType team(const TeamRow& row);
    // The team of the event with that id; none for 0 or an unknown id.
    std::optional<plj::ws::TeamType> team(int teamId);
    std::optional<plj::ws::ClubShortType> clubShort(int clubId);
    static plj::ws::ClubType club(const ClubRow& row);

private:
    void load();

    Database& db_;
    int competitionId_;
    bool loaded_ = false;
    std::map<int, plj::ws::AgeClassType> ageClasses_;
    std::map<int, ClubRow> clubs_;
    std::map<int, TeamRow> teams_;
    std::map<int, int> memberCounts_;
    std::map<int, SquadRow> squads_;
    std::map<int, int> squadOfTeam_;
};

}  // namespace plj::server
