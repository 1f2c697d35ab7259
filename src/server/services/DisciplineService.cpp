/*
 * Creates disciplines for an event, lists an event's disciplines with name and age-class filters,
 * and finds a single discipline either by id or by its barcode number within an event. Each
 * handler first resolves the event or discipline through Lookup, before it reads from or writes to
 * DisciplineStore. Creation passes the given info through checked, and only the checked copy is
 * inserted, so every stored discipline has a non-empty trimmed name, a result table shape and at
 * least one attempt.
 */
#include "server/services/DisciplineService.h"

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/NameFilter.h"
#include "server/services/ServiceHost.h"
#include "server/storage/DisciplineStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// The info as it is stored: trimmed name, a result table shape (one single-athlete result per
// row when none is given), attempts within the given bounds, an age class of the event.
DisciplinInfoType checked(Lookup& lookup, int competitionId, DisciplinInfoType info) {
    // Trimming comes before the emptiness test, so a name made only of spaces is refused as well.
    info.Name = info.Name.trimmed();
    if (info.Name.isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    // With no shape given, the discipline gets a single-athlete table with one result per row and
    // no unit pattern.
    if (!info.ResultTableType)
        info.ResultTableType = ResultTableType{false, 1, QString()};
    const int attempts = info.ResultTableType->ResultsPerRow;
    // Only the bounds sent with the info are used; a new discipline has no stored bounds to fall
    // back on.
    const auto& bounds = info.resultPerRowConstraint;
    // A maximum of 0 means no bounds.
    const bool outside = bounds && bounds->maxValue > 0 &&
                         (attempts < bounds->minValue || attempts > bounds->maxValue);
    // Example: bounds 1 to 3 with 4 attempts raise InvalidAttempts with the parameter "4"; with a
    // maximum of 0, only fewer than one attempt is refused.
    if (attempts < 1 || outside)
        FaultCatalog::raise(FaultCatalog::InvalidAttempts, {QString::number(attempts)});
    // A negative heat size is stored as 0 rather than refused.
    if (info.maxParticipantsPerHeat < 0)
        info.maxParticipantsPerHeat = 0;
    // Age class 0 means none and is not looked up; otherwise the lookup serves only as the check,
    // and its result is not kept.
    if (info.AgeClassID != 0)
        lookup.ageClass(competitionId, info.AgeClassID);
    return info;
}

}  // namespace

void DisciplineService::install(ServiceHost& host) {
    host.write<cms::createDisciplin>(
        [](CallContext& ctx, const std::optional<DisciplinInfoType>& info, int competitionId) {
            Lookup lookup(ctx.db());
            // The event is resolved before the info is checked, so an unknown event is caught
            // ahead of any problem with the info.
            lookup.competition(competitionId);
            const DisciplinInfoType given =
                checked(lookup, competitionId, info.value_or(DisciplinInfoType{}));
            // The response carries whatever insert returns for the newly stored discipline.
            return createDisciplinResponse{DisciplineStore(ctx.db()).insert(competitionId, given)};
        });
    host.read<drs::getDisciplines>([](CallContext& ctx, int competitionId,
                                      const std::optional<StringSearchType>& name, int ageClassId) {
        Lookup(ctx.db()).competition(competitionId);
        const NameFilter filter(name);
        getDisciplinesResponse list;
        for (DisciplinType& d : DisciplineStore(ctx.db()).all(competitionId)) {
            // An age class id of 0 keeps the disciplines of every age class; the name filter
            // applies in both cases.
            if (filter.matches(d.Name) && (ageClassId == 0 || d.AgeClassID == ageClassId))
                list.push_back(std::move(d));
        }
        return list;
    });
    // By id, or (id 0) by the barcode number within the event.
    host.read<drs::getDisciplineInfo>([](CallContext& ctx, int disciplineId, int competitionId,
                                         int barcode) {
        Lookup lookup(ctx.db());
        DisciplinType d;
        // A nonzero id takes precedence: event id and barcode are then ignored, and the event is
        // the one the discipline belongs to.
        if (disciplineId != 0) {
            d = lookup.discipline(disciplineId);
        } else {
            lookup.competition(competitionId);
            auto found = DisciplineStore(ctx.db()).findByBarcode(competitionId, barcode);
            // An unmatched barcode raises DisciplineMissing, with the barcode number as its
            // parameter.
            if (!found)
                FaultCatalog::raise(FaultCatalog::DisciplineMissing, {QString::number(barcode)});
            d = *found;
        }
        const CompetitionType competition = Lookup::toWire(lookup.competition(d.CompetitionID));
        return getDisciplineInfoResponse{std::move(d), competition};
    });
}

}  // namespace plj::server
