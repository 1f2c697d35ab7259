#pragma once

#include <QHash>
#include <memory>
#include <optional>

#include "protocol/types/AllTypes.h"
#include "server/storage/PlaceStore.h"
#include "server/storage/ScheduleStore.h"

namespace plj::server {

class Database;
class ParticipantWire;

// Builds the wire form of places, pairings and schedule items of one event, reading each
// discipline, place and squad once per call.
class PlaceWire {
public:
    PlaceWire(Database& db, int competitionId);
    ~PlaceWire();

    plj::ws::DisciplinePlaceType place(const PlaceRow& row);
    plj::ws::PlaceOfDisciplineType pairing(const PairingRow& row);
    plj::ws::ScheduleItemType item(const ScheduleRow& row);
    plj::ws::SquadType squad(int squadId);
    plj::ws::DisciplinType discipline(int disciplineId);

private:
    Database& db_;
    std::unique_ptr<ParticipantWire> participants_;
    QHash<int, plj::ws::DisciplinType> disciplines_;
    QHash<int, plj::ws::DisciplinePlaceType> places_;
    QHash<int, plj::ws::SquadType> squads_;
};

}  // namespace plj::server
