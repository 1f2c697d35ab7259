/*
 * Registers two write handlers for the participant list of a discipline. Each validates its input
 * first, then changes the list plan in ListPlanStore, and calls ListSync for the calling session
 * to redistribute the list only when the plan actually changed. Faults come from FaultCatalog,
 * SquadFaults and the local id 73.
 */
#include "server/services/CompetitionListService.h"

#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"
#include "server/services/ListSync.h"
#include "server/services/Lookup.h"
#include "server/services/ServiceHost.h"
#include "server/services/SquadFaults.h"
#include "server/storage/ListPlanStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// Squads of another age class than the discipline's ask first (73); a discipline without age
// class takes any squad.
constexpr int kSquadOfOtherAgeClass = 73;

}  // namespace

void CompetitionListService::install(ServiceHost& host) {
    // Every squad is checked before anything changes; then the list follows the squads. Entries
    // that leave the list with results in the discipline are refused (45, 47) unless forced.
    host.write<dss::assignSquadsToDisc>([](CallContext& ctx, AssignmentType assignment,
                                           int disciplineId, const IDTypes& squadIds,
                                           bool forceAgeClass, bool forceRemoveAssignedResults) {
        Database& db = ctx.db();
        const DisciplinType d = Lookup(db).discipline(disciplineId);
        SquadStore squads(db);
        // Every squad is validated before the first plan change, so a bad id late in the list
        // leaves no squad half assigned.
        for (int squadId : squadIds) {
            const auto squad = squads.find(squadId);
            if (!squad)
                FaultCatalog::raise(SquadFaults::SquadMissing, {QString::number(squadId)});
            if (squad->competitionId != d.CompetitionID) {
                FaultCatalog::raise(FaultCatalog::SquadOfOtherEvent,
                                    {QString::number(squadId), d.FullName});
            }
            // The age class test applies only to assigning, and only when the discipline has an
            // age class (AgeClassID not 0) and the force flag is off; unassigning accepts any
            // squad of the event.
            if (assignment == AssignmentType::ASSIGN && !forceAgeClass && d.AgeClassID != 0 &&
                squad->ageClassId != d.AgeClassID)
                FaultCatalog::raise(kSquadOfOtherAgeClass);
        }
        ListPlanStore plans(db);
        bool changed = false;
        for (int squadId : squadIds) {
            // changed becomes true if any single assign or unassign reports a change, and the sync
            // below then runs once for the whole batch.
            changed |= assignment == AssignmentType::ASSIGN ? plans.assign(squadId, disciplineId)
                                                            : plans.unassign(squadId, disciplineId);
        }
        if (changed) {
            // forceRemoveAssignedResults goes to ListSync::ask, which governs entries that would
            // leave the list while holding results.
            ListSync(db, ctx.sessionId())
                .discipline(disciplineId, ListSync::ask(forceRemoveAssignedResults));
        }
    });

    // Unlocking distributes the list anew from its squads.
    host.write<dss::setParticipantListLock>([](CallContext& ctx, int disciplineId, LockType lock) {
        Database& db = ctx.db();
        // The returned discipline is discarded; the call serves only as the check of the id.
        Lookup(db).discipline(disciplineId);
        // Any LockType value other than locked or unlocked is refused, naming the value.
        if (lock != LockType::LOCKED && lock != LockType::UNLOCKED) {
            FaultCatalog::raise(FaultCatalog::InvalidLockState,
                                {QString::fromLatin1(enumName(lock))});
        }
        ListPlanStore plans(db);
        const bool locked = lock == LockType::LOCKED;
        // Asking for the state the list already has changes nothing and skips the sync.
        if (plans.locked(disciplineId) == locked)
            return;
        plans.setLocked(disciplineId, locked);
        // Locking only stores the flag; unlocking also redistributes the list from its squads,
        // keeping entries that have results.
        if (!locked) {
            ListSync(db, ctx.sessionId())
                .discipline(disciplineId, ListSync::keepWithResults(), true);
        }
    });
}

}  // namespace plj::server
