/*
 * Sets, removes and lists schedule items, which give each squad a start time at a pairing of a
 * discipline and a place. The two file-local helpers turn a missing squad or pairing into a fault.
 * Setting an item checks that the place belongs to the squad's event, then moves the existing item
 * of that squad and pairing or inserts one. Items are answered through PlaceWire. The two listings
 * choose their scope from the most specific non-zero id, then group items by squad or by place.
 */
#include "server/services/ScheduleService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/PlaceFaults.h"
#include "server/services/PlaceWire.h"
#include "server/services/ServiceHost.h"
#include "server/services/SquadFaults.h"
#include "server/storage/PlaceStore.h"
#include "server/storage/ScheduleStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

SquadRow squadOf(Database& db, int squadId) {
    auto row = SquadStore(db).find(squadId);
    if (!row)
        FaultCatalog::raise(SquadFaults::SquadMissing, {QString::number(squadId)});
    return *row;
}

PairingRow pairingOf(Database& db, int pairingId) {
    auto row = PlaceStore(db).findPairing(pairingId);
    if (!row)
        FaultCatalog::raise(PlaceFaults::PlaceOfDisciplineMissing, {QString::number(pairingId)});
    return *row;
}

}  // namespace

void ScheduleService::install(ServiceHost& host) {
    // A squad has at most one item at a pairing: setting it again moves that item to the new
    // time and answers it (the schedule window sends every entry with a place on each save).
    // Seconds are dropped: the schedule works in minutes.
    host.write<cms::setScheduleItem>([](CallContext& ctx,
                                        const std::optional<ScheduleItemInfoDataType>& info,
                                        int squadId, int pairingId) {
        Database& db = ctx.db();
        // A missing info block and an invalid time both give the same fault.
        if (!info || !info->Time.isValid())
            FaultCatalog::raise(PlaceFaults::ScheduleTimeMissing);
        const SquadRow squad = squadOf(db, squadId);
        const PairingRow pairing = pairingOf(db, pairingId);
        const auto place = PlaceStore(db).find(pairing.placeId);
        // The fault names the squad by its order index, and the place by its name, left empty when
        // the place itself is not found.
        if (!place || place->competitionId != squad.competitionId) {
            FaultCatalog::raise(
                PlaceFaults::SquadOfOtherPlaceEvent,
                {QString::number(squad.orderIndex), place ? place->name : QString()});
        }
        // Start is kept in seconds since midnight with seconds dropped, so 09:30:45 gives 9*3600 +
        // 30*60 = 34200.
        const int start = info->Time.hour() * 3600 + info->Time.minute() * 60;
        ScheduleStore schedule(db);
        ScheduleRow row;
        // At most one item per squad and pairing: a repeated set only moves the start. The local
        // copy is updated too, so the answer shows the new time.
        if (auto existing = schedule.find(squadId, pairingId)) {
            row = *existing;
            row.startSecond = start;
            schedule.setStart(row.id, start);
        } else {
            row = schedule.insert(squad.competitionId, squadId, pairingId, start);
        }
        PlaceWire wire(db, squad.competitionId);
        return wire.item(row);
    });

    host.write<cms::removeScheduleItem>([](CallContext& ctx, int itemId) {
        Database& db = ctx.db();
        ScheduleStore schedule(db);
        if (!schedule.find(itemId))
            FaultCatalog::raise(PlaceFaults::ScheduleItemMissing, {QString::number(itemId)});
        schedule.remove(itemId);
    });

    // Every squad of the event in number order with its items by start time, or one squad.
    host.read<drs::getSquadSchedule>([](CallContext& ctx, int competitionId, int squadId) {
        Database& db = ctx.db();
        std::vector<SquadRow> squads;
        // A given squad wins over competitionId; the event is then taken from the squad, whatever
        // id was passed.
        if (squadId != 0) {
            squads.push_back(squadOf(db, squadId));
            competitionId = squads.front().competitionId;
        } else {
            // The lookup's result is not used; it runs before the event's squads are read.
            Lookup(db).competition(competitionId);
            squads = SquadStore(db).all(competitionId);
        }
        PlaceWire wire(db, competitionId);
        ScheduleStore schedule(db);
        getSquadScheduleResponse out;
        for (const SquadRow& squad : squads) {
            SquadScheduleItemType entry;
            entry.Squad = wire.squad(squad.id);
            for (const ScheduleRow& row : schedule.ofSquad(squad.id))
                entry.ScheduleItems.push_back(wire.item(row));
            out.push_back(std::move(entry));
        }
        return out;
    });

    // Per place (in creation order) the items there: of one pairing, of one discipline at every
    // place that holds it, or of the whole event. Places without items are left out.
    host.read<drs::getDisciplineSchedule>(
        [](CallContext& ctx, int competitionId, int disciplineId, int pairingId) {
            Database& db = ctx.db();
            PlaceStore places(db);
            std::vector<PairingRow> pairings;
            // Scope is chosen by precedence: pairing first, then discipline, then the whole event.
            // The event id is always taken from the chosen scope for PlaceWire and the place list.
            if (pairingId != 0) {
                const PairingRow pairing = pairingOf(db, pairingId);
                pairings.push_back(pairing);
                competitionId = places.find(pairing.placeId)->competitionId;
            } else if (disciplineId != 0) {
                competitionId = Lookup(db).discipline(disciplineId).CompetitionID;
                pairings = places.pairingsOfDiscipline(disciplineId);
            } else {
                Lookup(db).competition(competitionId);
                pairings = places.pairingsOfCompetition(competitionId);
            }
            PlaceWire wire(db, competitionId);
            ScheduleStore schedule(db);
            getDisciplineScheduleResponse out;
            // Each pairing is tested against every place, so the output follows the event's place
            // order, not the pairing order.
            for (const PlaceRow& place : places.all(competitionId)) {
                DisciplineScheduleItemType entry;
                for (const PairingRow& pairing : pairings) {
                    if (pairing.placeId != place.id)
                        continue;
                    for (const ScheduleRow& row : schedule.ofPairing(pairing.id))
                        entry.ScheduleItems.push_back(wire.item(row));
                }
                // A place whose pairings have no items yields no entry at all.
                if (entry.ScheduleItems.empty())
                    continue;
                entry.DisciplinePlace = wire.place(place);
                out.push_back(std::move(entry));
            }
            return out;
        });
}

}  // namespace plj::server
