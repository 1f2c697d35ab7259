/*
 * Registers the age-class calls on the service host: create and modify as writes, the filtered
 * list and the single lookup as reads. Create and modify both pass the given info through checked,
 * which trims the name and refuses a blank one or one already used in the competition, before the
 * store is written. The single lookup goes by id, or by barcode when the id is 0.
 */
#include "server/services/AgeClassService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/NameFilter.h"
#include "server/services/ServiceHost.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// The info as it is stored: trimmed name that is neither blank nor another age class's.
AgeClassInfoType checked(AgeClassStore& store, int competitionId, AgeClassInfoType info, int self) {
    // Trimming comes first, so " U12 " and "U12" count as the same name in the duplicate check
    // below.
    info.Name = info.Name.trimmed();
    if (info.Name.isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    const int existing = store.idByName(competitionId, info.Name);
    // self lets a modify keep its own name, since idByName returning the age class's own id is no
    // clash; create passes 0, so any nonzero hit is a clash.
    if (existing != 0 && existing != self)
        FaultCatalog::raise(FaultCatalog::AgeClassNameExists, {info.Name});
    return info;
}

}  // namespace

void AgeClassService::install(ServiceHost& host) {
    host.write<cms::createAgeClass>(
        [](CallContext& ctx, const std::optional<AgeClassInfoType>& info, int competitionId) {
            Lookup(ctx.db()).competition(competitionId);
            AgeClassStore store(ctx.db());
            const AgeClassInfoType given =
                checked(store, competitionId, info.value_or(AgeClassInfoType{}), 0);
            return createAgeClassResponse{store.insert(competitionId, given).ageClass};
        });
    host.write<cms::modifyAgeClass>(
        [](CallContext& ctx, int ageClassId, const std::optional<AgeClassInfoType>& info) {
            const AgeClassRow row = Lookup(ctx.db()).ageClass(ageClassId);
            // Without info nothing is changed, and the lookup above is the only work done.
            if (!info)
                return;
            AgeClassStore store(ctx.db());
            AgeClassInfoType given = checked(store, row.competitionId, *info, ageClassId);
            // The age-class window does not send the external key (the wizard sets it): an
            // empty one keeps the stored key instead of erasing it.
            if (given.ExternalCompetitionSystemId.isEmpty()) {
                // The external key comes from the stored row, so a modify from the window leaves
                // it untouched.
                given.ExternalCompetitionSystemId = row.ageClass.ExternalCompetitionSystemId;
            }
            store.update(ageClassId, given);
        });
    host.read<drs::getAgeClasses>(
        [](CallContext& ctx, int competitionId, const std::optional<StringSearchType>& name) {
            Lookup(ctx.db()).competition(competitionId);
            const NameFilter filter(name);
            getAgeClassesResponse list;
            // Rows keep the store's order; the filter only drops those whose name does not match.
            for (const AgeClassRow& row : AgeClassStore(ctx.db()).all(competitionId)) {
                if (filter.matches(row.ageClass.Name))
                    list.push_back(row.ageClass);
            }
            return list;
        });
    // By id, or (id 0) by the barcode number within the event.
    host.read<drs::getAgeClassInfo>(
        [](CallContext& ctx, int ageClassId, int competitionId, int barcode) {
            Lookup lookup(ctx.db());
            AgeClassRow row;
            // A nonzero id wins, and competitionId and barcode are then not consulted.
            if (ageClassId != 0) {
                row = lookup.ageClass(ageClassId);
            } else {
                lookup.competition(competitionId);
                auto found = AgeClassStore(ctx.db()).findByBarcode(competitionId, barcode);
                if (!found)
                    FaultCatalog::raise(FaultCatalog::AgeClassMissing, {QString::number(barcode)});
                row = *found;
            }
            // The competition is looked up from the row, so the answer carries the age class's own
            // competition even when the caller passed 0 or another id.
            return getAgeClassInfoResponse{row.ageClass,
                                           Lookup::toWire(lookup.competition(row.competitionId))};
        });
}

}  // namespace plj::server
