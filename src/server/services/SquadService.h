#pragma once

#include "protocol/types/AllTypes.h"

namespace plj::server {

class Database;
class ParticipantWire;
class ServiceHost;
struct SquadRow;

// Squads: create, change (teams, number, name, age class), remove and list.
class SquadService {
public:
    static void install(ServiceHost& host);
    // The wire form of a squad of the event ParticipantWire was made for.
    static plj::ws::SquadType toWire(const SquadRow& row, ParticipantWire& wire, Database& db);
};

}  // namespace plj::server
