/*
 * Registers the athlete calls on the service host. Each handler checks its ids against the stored
 * event and turns request data into an AthleteRow. Creations, changes and bib settings go to
 * AthleteChange, which stores the row under the given force flags. A new team member or a change
 * of team then resyncs the event's discipline lists through ListSync. Removal, listing, lookup,
 * name swapping and blank barcode ranges work on the stores directly.
 */
#include "server/services/AthleteService.h"

#include <algorithm>
#include <set>

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/AthleteChange.h"
#include "server/services/AthleteFilter.h"
#include "server/services/ListSync.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ServiceHost.h"
#include "server/storage/BlankBarcodeStore.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/ResultStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// The blank barcode numbers a client may send at most in one call (the window takes six digits).
constexpr int kMaxBlankBarcodes = 999999;

// Trimmed so one empty name leaves no stray blank: "" + " " + "Smith" gives "Smith".
QString fullName(const AthleteRow& a) {
    return (a.givenName + QLatin1Char(' ') + a.surName).trimmed();
}

// The athlete data of a request as it is stored: trimmed names of which one is not empty, a
// year from 0 to 9999, bibs greater than 0 each once, a blank barcode that was handed out in
// the event and no other athlete holds.
void takeInfo(Database& db, int competitionId, const AthleteInfoDataType& info, AthleteRow& row) {
    row.givenName = info.Name ? info.Name->givenName.trimmed() : QString();
    row.surName = info.Name ? info.Name->surName.trimmed() : QString();
    if (row.givenName.isEmpty() && row.surName.isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    if (info.YearOfBirth < 0 || info.YearOfBirth > 9999)
        FaultCatalog::raise(FaultCatalog::InvalidYearOfBirth, {QString::number(info.YearOfBirth)});
    row.yearOfBirth = info.YearOfBirth;
    row.gender = info.Gender;
    // Repeats are dropped and first order is kept: bibs [5, 3, 5] become [5, 3].
    row.bibs.clear();
    for (int bib : info.Bib) {
        if (bib < 1)
            FaultCatalog::raise(FaultCatalog::InvalidBib, {QString::number(bib)});
        if (std::find(row.bibs.begin(), row.bibs.end(), bib) == row.bibs.end())
            row.bibs.push_back(bib);
    }
    // Checked only when the number differs from the row's and is not 0, so keeping the stored
    // barcode or clearing it with 0 passes unchecked.
    if (info.CustomBarcode != row.customBarcode && info.CustomBarcode != 0) {
        const QString number = QString::number(info.CustomBarcode);
        // Numbers above the highest one handed out in the event were never issued: with lastIssued
        // 120, barcode 121 raises.
        if (info.CustomBarcode < 0 ||
            info.CustomBarcode > BlankBarcodeStore(db).lastIssued(competitionId))
            FaultCatalog::raise(FaultCatalog::BlankBarcodeNotIssued, {number});
        if (auto holder = AthleteStore(db).findByCustomBarcode(competitionId, info.CustomBarcode);
            holder && holder->id != row.id)
            FaultCatalog::raise(FaultCatalog::BlankBarcodeTaken, {number, fullName(*holder)});
    }
    row.customBarcode = info.CustomBarcode;
}

AthleteType toWire(Database& db, int athleteId) {
    // The id comes from AthleteChange::apply in the same call, so its row is read back as stored.
    const AthleteRow row = *AthleteStore(db).find(athleteId);
    return ParticipantWire(db, row.competitionId).athlete(row);
}

}  // namespace

void AthleteService::install(ServiceHost& host) {
    host.write<das::addAthlete>([](CallContext& ctx, const std::optional<AthleteInfoDataType>& info,
                                   int teamId, int competitionId, bool allowReassignBibs,
                                   int clubId) {
        Database& db = ctx.db();
        Lookup(db).competition(competitionId);
        ParticipantLookup lookup(db);
        AthleteRow after;
        // A null info becomes an empty one, whose two empty names raise the empty-name fault.
        takeInfo(db, competitionId, info.value_or(AthleteInfoDataType{}), after);
        if (teamId != 0)
            after.teamId = lookup.team(competitionId, teamId).id;
        if (clubId != 0)
            after.clubId = lookup.club(competitionId, clubId).id;
        // Only bib reassignment depends on the request; every other condition of a new athlete
        // passes without a fault.
        AthleteChangeFlags flags = AthleteChangeFlags::all();
        flags.allowReassignBibs = allowReassignBibs;
        // An empty row as before (id 0) makes apply create the athlete.
        const int id = AthleteChange(ctx, competitionId).apply(AthleteRow{}, after, flags);
        // A new team member joins the lists its team's squad feeds.
        if (after.teamId != 0)
            ListSync(db, ctx.sessionId()).competition(competitionId, ListSync::keepWithResults());
        return addAthleteResponse{toWire(db, id)};
    });

    // A null info changes only team and club; a team or club id 0 without its remove flag
    // keeps the team or club.
    host.write<das::modifyAthlete>(
        [](CallContext& ctx, int athleteId, const std::optional<AthleteInfoDataType>& info,
           bool removeTeam, int teamId, bool allowReassignBibs, bool forceRemoveBibs,
           bool forceAmbiguousBibs, bool forceAmbiguousBibTeam, bool forceRemoveAssignedResults,
           bool removeClub, int clubId) {
            Database& db = ctx.db();
            ParticipantLookup lookup(db);
            // The event comes from the stored athlete, so team and club ids are checked against
            // that event.
            const AthleteRow before = lookup.athlete(athleteId);
            const int event = before.competitionId;
            // Starting from the stored row keeps every field the request leaves out.
            AthleteRow after = before;
            if (info)
                takeInfo(db, event, *info, after);
            // removeTeam wins over a team id given in the same call.
            if (removeTeam) {
                after.teamId = 0;
            } else if (teamId != 0) {
                after.teamId = lookup.team(event, teamId).id;
            }
            if (removeClub) {
                after.clubId = 0;
            } else if (clubId != 0) {
                after.clubId = lookup.club(event, clubId).id;
            }
            // The flags follow the struct's field order, which differs from the order of the
            // call's parameters.
            AthleteChange(ctx, event)
                .apply(before, after,
                       {allowReassignBibs, forceRemoveBibs, forceRemoveAssignedResults,
                        forceAmbiguousBibs, forceAmbiguousBibTeam});
            // A change of team moves the athlete between the lists the squads feed.
            if (after.teamId != before.teamId)
                ListSync(db, ctx.sessionId()).competition(event, ListSync::keepWithResults());
        });

    // 44 when the athlete is in discipline lists, 45 when results would be deleted; forceRemove
    // answers both.
    host.write<cms::removeAthlete>([](CallContext& ctx, int athleteId, bool forceRemove) {
        Database& db = ctx.db();
        const AthleteRow athlete = ParticipantLookup(db).athlete(athleteId);
        const int event = athlete.competitionId;
        ParticipationStore participation(db);
        ResultStore results(db, ctx.sessionId());
        // Both checks run before anything is deleted, so a raised fault leaves athlete, results
        // and lists unchanged.
        const std::vector<int> lists = participation.disciplinesOf(athleteId);
        if (!lists.empty() && !forceRemove)
            FaultCatalog::raise(FaultCatalog::AthleteInLists);
        std::vector<ResultRow> own = results.heldBy(athleteId);
        // Results recorded by bib rather than by athlete belong to the athlete when the bib is one
        // of theirs.
        for (const ResultRow& r : results.heldByBibs(event)) {
            if (std::find(athlete.bibs.begin(), athlete.bibs.end(), r.bib) != athlete.bibs.end())
                own.push_back(r);
        }
        if (!own.empty() && !forceRemove)
            FaultCatalog::raise(FaultCatalog::AthleteHasResults);
        // Results and list entries go before the athlete row itself.
        for (const ResultRow& r : own)
            results.remove(event, r, athleteId);
        for (int disciplineId : lists)
            participation.remove(disciplineId, athleteId);
        AthleteStore(db).remove(athleteId);
    });

    host.read<drs::getAthletes>([](CallContext& ctx, int competitionId, int ageClassId, int teamId,
                                   int bib, const std::optional<StringSearchType>& givenName,
                                   const std::optional<StringSearchType>& surName,
                                   int disciplineId) {
        Database& db = ctx.db();
        Lookup(db).competition(competitionId);
        AthleteFilter filter(db, competitionId);
        // Each filter setter may raise for an id of another event before any athlete is read.
        filter.ageClass(ageClassId)
            .team(teamId)
            .bib(bib)
            .names(givenName, surName)
            .notIn(disciplineId);
        ParticipantWire wire(db, competitionId);
        getAthletesResponse list;
        // Athletes come out in the store's order for the event, each turned to wire form once it
        // passes.
        for (const AthleteRow& row : AthleteStore(db).all(competitionId)) {
            if (filter.matches(row))
                list.push_back(wire.athlete(row));
        }
        return list;
    });

    // By id; else within the event by blank barcode (fault 10 when nobody holds it) or by the
    // athlete's own barcode number.
    host.read<drs::getAthleteInfo>([](CallContext& ctx, int athleteId, int competitionId,
                                      int customBarcode, int athleteBarcode) {
        Database& db = ctx.db();
        AthleteRow row;
        // An athlete id wins over both barcodes; only without it is the event needed.
        if (athleteId != 0) {
            row = ParticipantLookup(db).athlete(athleteId);
        } else {
            Lookup(db).competition(competitionId);
            AthleteStore store(db);
            std::optional<AthleteRow> found;
            // The blank barcode wins over the athlete barcode when both are given.
            if (customBarcode != 0) {
                found = store.findByCustomBarcode(competitionId, customBarcode);
                if (!found)
                    FaultCatalog::raise(FaultCatalog::BlankBarcodeUnknown,
                                        {QString::number(customBarcode)});
            } else if (athleteBarcode != 0) {
                found = store.findByBarcode(competitionId, athleteBarcode);
            }
            // With both barcodes 0 nothing is searched, and the missing-athlete fault carries the
            // athlete barcode, here 0.
            if (!found)
                FaultCatalog::raise(FaultCatalog::AthleteMissing,
                                    {QString::number(athleteBarcode)});
            row = *found;
        }
        return getAthleteInfoResponse{ParticipantWire(db, row.competitionId).athlete(row),
                                      Lookup::toWire(Lookup(db).competition(row.competitionId))};
    });

    // Bib 0 with forceOverride removes every bib of the athlete. Another bib: 119 when the
    // athlete has one already (unless forceOverride), 40 when another athlete holds it (unless
    // forceReassignment: it moves), 41 when a bib that goes away holds results (unless
    // forceResultRemove).
    host.write<das::setBibToAthlete>([](CallContext& ctx, int athleteId, int bib,
                                        bool forceOverride, bool forceReassignment,
                                        bool forceResultRemove) {
        Database& db = ctx.db();
        const AthleteRow before = ParticipantLookup(db).athlete(athleteId);
        // Negative bibs raise; 0 is handled below as removal of all bibs.
        if (bib < 0)
            FaultCatalog::raise(FaultCatalog::InvalidBib, {QString::number(bib)});
        AthleteRow after = before;
        // Bib 0 without forceOverride changes nothing and raises nothing.
        if (bib == 0) {
            if (!forceOverride)
                return;
            after.bibs.clear();
        } else {
            const bool holds =
                std::find(before.bibs.begin(), before.bibs.end(), bib) != before.bibs.end();
            // A held bib changes nothing when it is the only one, or without forceOverride. With
            // bibs [7, 9], bib 7 and forceOverride, the athlete keeps only 7.
            if (holds && (before.bibs.size() == 1 || !forceOverride))
                return;
            // Reached without forceOverride only for a bib the athlete does not hold yet.
            if (!before.bibs.empty() && !forceOverride)
                FaultCatalog::raise(FaultCatalog::AthleteHasBib);
            after.bibs = {bib};
        }
        // Only bib reassignment and result removal follow the request; the other conditions pass.
        AthleteChangeFlags flags = AthleteChangeFlags::all();
        flags.allowReassignBibs = forceReassignment;
        flags.forceRemoveBibs = forceResultRemove;
        AthleteChange(ctx, before.competitionId).apply(before, after, flags);
    });

    // Each listed athlete once, even when the list names it twice.
    host.write<das::flipAthleteNames>([](CallContext& ctx, const IDTypes& athleteIds) {
        ParticipantLookup lookup(ctx.db());
        AthleteStore store(ctx.db());
        // The set drops repeated ids. Every id is checked before any swap, so an unknown id leaves
        // all names unchanged.
        const std::set<int> ids(athleteIds.begin(), athleteIds.end());
        for (int id : ids)
            lookup.athlete(id);
        for (int id : ids)
            store.swapNames(id);
    });

    host.write<das::allocateBlancAthleteBarcode>(
        [](CallContext& ctx, int competitionId, int count) {
            Lookup(ctx.db()).competition(competitionId);
            std::optional<BlankBarcodeStore::Range> range;
            // A count outside 1 to kMaxBlankBarcodes leaves the range empty, as does an allocation
            // that yields none; both raise InvalidCount.
            if (count >= 1 && count <= kMaxBlankBarcodes)
                range = BlankBarcodeStore(ctx.db()).allocate(competitionId, count);
            if (!range)
                FaultCatalog::raise(FaultCatalog::InvalidCount, {QString::number(count)});
            return allocateBlancAthleteBarcodeResponse{IntegerRangeType{range->first, range->last}};
        });
}

}  // namespace plj::server
