/*
 * Installs the calls that create, change, remove and list discipline places, and the call that
 * lists where squads' disciplines can be held. A pairing ties one place to one discipline, and
 * schedule items hang on pairings or places, so a write that would drop scheduled pairings or
 * places asks for a force flag first. Each write resolves the event or place and checks name and
 * disciplines before its first store write. Answers are built through a PlaceWire of the event,
 * which caches the disciplines, places and squads it has read.
 */
#include "server/services/PlaceService.h"

#include <algorithm>
#include <memory>
#include <set>

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/PlaceFaults.h"
#include "server/services/PlaceWire.h"
#include "server/services/ServiceHost.h"
#include "server/services/SquadFaults.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/ListPlanStore.h"
#include "server/storage/PlaceStore.h"
#include "server/storage/ScheduleStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// Every call that names a place by id goes through here first, so later steps may treat the row as
// present; an unknown id raises PlaceMissing with the id as text.
PlaceRow placeOf(Database& db, int placeId) {
    auto row = PlaceStore(db).find(placeId);
    if (!row)
        FaultCatalog::raise(PlaceFaults::PlaceMissing, {QString::number(placeId)});
    return *row;
}

// A missing info and a name that trims to nothing both raise PlaceNameEmpty, so a returned name is
// never empty; "  Hall " becomes "Hall".
QString trimmedName(const std::optional<DisciplinePlaceInfoDataType>& info) {
    const QString name = info ? info->Name.trimmed() : QString();
    if (name.isEmpty())
        FaultCatalog::raise(PlaceFaults::PlaceNameEmpty);
    return name;
}

// The disciplines a place is to hold: each of the event, each once, in the order given.
std::vector<int> disciplinesFor(Database& db, int competitionId, const IDTypes& ids) {
    std::vector<int> out;
    for (int id : ids) {
        // Repeats are dropped by a linear search that keeps the first position: ids {4, 4, 7} give
        // {4, 7}. An empty list gives an empty one, so a place may hold no discipline.
        if (std::find(out.begin(), out.end(), id) != out.end())
            continue;
        const DisciplinType d = Lookup(db).discipline(id);
        // A discipline of another event is refused, with its full name in the fault.
        if (d.CompetitionID != competitionId)
            FaultCatalog::raise(PlaceFaults::DisciplineOfOtherPlaceEvent, {d.FullName});
        out.push_back(id);
    }
    return out;
}

// The places at which the disciplines can be held, and the disciplines without any.
SquadDisciplinePlaceType placesFor(Database& db, PlaceWire& wire,
                                   const std::vector<int>& disciplineIds) {
    SquadDisciplinePlaceType out;
    PlaceStore places(db);
    for (int disciplineId : disciplineIds) {
        const auto pairings = places.pairingsOfDiscipline(disciplineId);
        // A discipline with no pairing lands in DisciplinesWithoutPlaces; otherwise its pairings
        // are added, grouped by discipline in the order given.
        if (pairings.empty())
            out.DisciplinesWithoutPlaces.push_back(wire.discipline(disciplineId));
        for (const PairingRow& pairing : pairings)
            out.DisciplinePlaces.push_back(wire.pairing(pairing));
    }
    return out;
}

}  // namespace

void PlaceService::install(ServiceHost& host) {
    host.write<cms::createDisciplinePlace>(
        [](CallContext& ctx, const std::optional<DisciplinePlaceInfoDataType>& info,
           const IDTypes& disciplineIds, int competitionId) {
            // The event, the name and the disciplines are all checked before the insert, so a
            // refused call writes nothing.
            Database& db = ctx.db();
            Lookup(db).competition(competitionId);
            const QString name = trimmedName(info);
            const std::vector<int> held = disciplinesFor(db, competitionId, disciplineIds);
            PlaceStore places(db);
            // info is engaged here, since trimmedName raised on an empty one.
            const PlaceRow row = places.insert(competitionId, name, info->Comment);
            for (int disciplineId : held)
                places.addPairing(row.id, disciplineId);
            // The wire is built after the pairings are added, because place() reads the row's
            // pairings for AssociatedDisciplines.
            PlaceWire wire(db, competitionId);
            return createDisciplinePlaceResponse{wire.place(row)};
        });

    // The disciplines given replace the place's. A pairing that stays keeps its id (and its
    // schedule items); a dropped pairing with schedule items asks first (169) and takes them
    // with it. A null place info keeps name and comment.
    host.write<cms::modifyDisciplinePlace>(
        [](CallContext& ctx, int placeId, const std::optional<DisciplinePlaceInfoDataType>& info,
           const IDTypes& disciplineIds, bool forceRemoveScheduleItems) {
            Database& db = ctx.db();
            PlaceRow row = placeOf(db, placeId);
            // The new name and comment go only into the local copy; update writes them after every
            // check has passed.
            if (info) {
                row.name = trimmedName(info);
                row.comment = info->Comment;
            }
            const std::vector<int> held = disciplinesFor(db, row.competitionId, disciplineIds);
            PlaceStore places(db);
            const std::vector<PairingRow> before = places.pairingsOfPlace(placeId);
            // dropped holds pairing ids, not discipline ids, of the pairings whose discipline is
            // no longer listed.
            std::vector<int> dropped;
            for (const PairingRow& pairing : before) {
                if (std::find(held.begin(), held.end(), pairing.disciplineId) == held.end())
                    dropped.push_back(pairing.id);
            }
            // Without the force flag, one scheduled dropped pairing refuses the whole call before
            // anything is written.
            if (!forceRemoveScheduleItems) {
                for (int pairingId : dropped) {
                    if (!ScheduleStore(db).ofPairing(pairingId).empty())
                        FaultCatalog::raise(PlaceFaults::DroppedPairingScheduled);
                }
            }
            places.update(row);
            for (int pairingId : dropped)
                places.removePairing(pairingId);
            // Only disciplines not already paired get a new pairing, so a kept one is neither
            // removed nor re-created. For example, before {3, 5} and given {5, 8}: the pairing of
            // 3 is dropped, 5 is kept, and 8 is added.
            for (int disciplineId : held) {
                const bool kept = std::any_of(before.begin(), before.end(), [&](const auto& p) {
                    return p.disciplineId == disciplineId;
                });
                if (!kept)
                    places.addPairing(placeId, disciplineId);
            }
        });

    // A place in the schedule asks first (153); its pairings and schedule items go with it.
    host.write<cms::removeDisciplinePlace>(
        [](CallContext& ctx, int placeId, bool forceRemoveScheduleItem) {
            Database& db = ctx.db();
            // Called only for its fault on an unknown place.
            placeOf(db, placeId);
            if (!forceRemoveScheduleItem && !ScheduleStore(db).ofPlace(placeId).empty())
                FaultCatalog::raise(PlaceFaults::PlaceScheduled);
            PlaceStore(db).remove(placeId);
        });

    // All places of the event, those holding a discipline, or those holding any discipline of a
    // squad; the first id given counts.
    host.read<drs::getDisciplinePlaces>(
        [](CallContext& ctx, int competitionId, int disciplineId, int squadId) {
            Database& db = ctx.db();
            PlaceStore places(db);
            std::vector<PlaceRow> rows;
            // eventId decides whose places are listed and which event the wire is built for. It
            // starts as the given event and is replaced when a discipline or squad decides the
            // event.
            int eventId = competitionId;
            std::set<int> wanted;
            // With all three ids 0, nothing is wanted, eventId stays 0 and the answer is empty.
            if (competitionId != 0) {
                Lookup(db).competition(competitionId);
                rows = places.all(competitionId);
            } else {
                std::vector<int> disciplines;
                if (disciplineId != 0) {
                    eventId = Lookup(db).discipline(disciplineId).CompetitionID;
                    disciplines.push_back(disciplineId);
                } else if (squadId != 0) {
                    const auto squad = SquadStore(db).find(squadId);
                    if (!squad)
                        FaultCatalog::raise(SquadFaults::SquadMissing, {QString::number(squadId)});
                    eventId = squad->competitionId;
                    // A squad's disciplines are those its list plan assigns to it.
                    disciplines = ListPlanStore(db).disciplinesOf(squadId);
                }
                for (int id : disciplines) {
                    for (const PairingRow& pairing : places.pairingsOfDiscipline(id))
                        wanted.insert(pairing.placeId);
                }
                // Filtering the event's full list keeps the order of places.all and lists each
                // place once, however many of the disciplines it holds.
                for (const PlaceRow& row : places.all(eventId)) {
                    if (wanted.count(row.id) != 0)
                        rows.push_back(row);
                }
            }
            PlaceWire wire(db, eventId);
            getDisciplinePlacesResponse out;
            for (const PlaceRow& row : rows)
                out.push_back(wire.place(row));
            return out;
        });

    // For the whole event (event given, no squads): one entry without squad holding every
    // pairing of the event and the disciplines without place. For squads: one entry per squad
    // with the places of the disciplines it is assigned to.
    host.read<drs::getPossibleDisciplinePlaces>(
        [](CallContext& ctx, int competitionId, const IDTypes& squadIds) {
            Database& db = ctx.db();
            getPossibleDisciplinePlacesResponse out;
            // An empty squad list means the whole event; competitionId is used only in this
            // branch.
            if (squadIds.empty()) {
                Lookup(db).competition(competitionId);
                PlaceWire wire(db, competitionId);
                std::vector<int> disciplines;
                for (const DisciplinType& d : DisciplineStore(db).all(competitionId))
                    disciplines.push_back(d.DisciplinID);
                out.push_back(placesFor(db, wire, disciplines));
                return out;
            }
            SquadStore squads(db);
            // One wire serves consecutive squads of the same event and is replaced, with its
            // caches, when the event changes: squads of events 1, 1, 2, 1 build three wires.
            std::unique_ptr<PlaceWire> wire;
            int wireEvent = 0;
            for (int squadId : squadIds) {
                const auto squad = squads.find(squadId);
                if (!squad)
                    FaultCatalog::raise(SquadFaults::SquadMissing, {QString::number(squadId)});
                if (!wire || squad->competitionId != wireEvent) {
                    wire = std::make_unique<PlaceWire>(db, squad->competitionId);
                    wireEvent = squad->competitionId;
                }
                SquadDisciplinePlaceType entry =
                    placesFor(db, *wire, ListPlanStore(db).disciplinesOf(squadId));
                // placesFor fills only places and disciplines, so the squad is set here.
                entry.Squad = wire->squad(squadId);
                out.push_back(std::move(entry));
            }
            return out;
        });
}

}  // namespace plj::server
