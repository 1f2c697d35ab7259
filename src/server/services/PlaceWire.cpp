/*
 * Converts places, pairings, schedule items and squads of one event into their wire types.
 * Disciplines, places and squads are memoised by id in hashes, so repeated references within one
 * answer read the database once. pairing() and item() are built from place(), discipline() and
 * squad(), and squads are converted through a ParticipantWire of the event.
 */
#include "server/services/PlaceWire.h"

#include "server/services/Lookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/SquadService.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

PlaceWire::PlaceWire(Database& db, int competitionId)
    : db_(db), participants_(std::make_unique<ParticipantWire>(db, competitionId)) {}

PlaceWire::~PlaceWire() = default;

DisciplinType PlaceWire::discipline(int disciplineId) {
    auto it = disciplines_.constFind(disciplineId);
    if (it != disciplines_.constEnd())
        return *it;
    DisciplinType d = Lookup(db_).discipline(disciplineId);
    disciplines_.insert(disciplineId, d);
    return d;
}

DisciplinePlaceType PlaceWire::place(const PlaceRow& row) {
    // Cached by id alone: a later call with a changed row of the same id returns the first form.
    auto it = places_.constFind(row.id);
    if (it != places_.constEnd())
        return *it;
    DisciplinePlaceType p;
    p.Name = row.name;
    p.Comment = row.comment;
    p.DisciplinePlaceId = row.id;
    for (const PairingRow& pairing : PlaceStore(db_).pairingsOfPlace(row.id))
        p.AssociatedDisciplines.push_back(discipline(pairing.disciplineId));
    places_.insert(row.id, p);
    return p;
}

PlaceOfDisciplineType PlaceWire::pairing(const PairingRow& row) {
    PlaceOfDisciplineType out;
    out.Id = row.id;
    out.Discipline = discipline(row.disciplineId);
    // A pairing whose place is not found is returned without Place.
    if (auto p = PlaceStore(db_).find(row.placeId))
        out.Place = place(*p);
    return out;
}

SquadType PlaceWire::squad(int squadId) {
    auto it = squads_.constFind(squadId);
    if (it != squads_.constEnd())
        return *it;
    SquadType s;
    // An unknown squad yields an empty SquadType, and that is cached as well.
    if (auto row = SquadStore(db_).find(squadId))
        s = SquadService::toWire(*row, *participants_, db_);
    squads_.insert(squadId, s);
    return s;
}

ScheduleItemType PlaceWire::item(const ScheduleRow& row) {
    ScheduleItemType out;
    // startSecond counts seconds after midnight, so 37800 gives 10:30; QTime::addSecs wraps past
    // midnight.
    out.Time = QTime(0, 0).addSecs(row.startSecond);
    out.Squad = squad(row.squadId);
    if (auto p = PlaceStore(db_).findPairing(row.pairingId))
        out.DisciplinePlace = pairing(*p);
    out.ScheduleItemId = row.id;
    return out;
}

}  // namespace plj::server
