/*
 * Resolves ids to stored rows. When the store finds nothing, it raises the matching FaultCatalog
 * fault, with the id as the only parameter, so callers can use the returned value directly.
 * Providers share fault 13 with disciplines.
 */
#include "server/services/Lookup.h"

#include "server/services/FaultCatalog.h"
#include "server/storage/DisciplineStore.h"

namespace plj::server {
namespace {

// Being noreturn, this lets each caller dereference the optional right after the check.
[[noreturn]] void missing(int fault, int id) {
    FaultCatalog::raise(fault, {QString::number(id)});
}

}  // namespace

CompetitionRow Lookup::competition(int id) {
    auto row = CompetitionStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::CompetitionMissing, id);
    return *row;
}

AgeClassRow Lookup::ageClass(int id) {
    auto row = AgeClassStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::AgeClassMissing, id);
    return *row;
}

// An age class of another event answers exactly like one that does not exist.
AgeClassRow Lookup::ageClass(int competitionId, int id) {
    const AgeClassRow row = ageClass(id);
    if (row.competitionId != competitionId)
        missing(FaultCatalog::AgeClassMissing, id);
    return row;
}

plj::ws::DisciplinType Lookup::discipline(int id) {
    auto row = DisciplineStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::DisciplineMissing, id);
    return *row;
}

AggregatorRow Lookup::aggregator(int id) {
    auto row = AggregatorStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::AggregatorMissing, id);
    return *row;
}

// A missing provider raises the discipline fault, 13, not a fault of its own.
ProviderRef Lookup::provider(int id) {
    auto ref = ProviderGraph(db_).find(id);
    if (!ref)
        missing(FaultCatalog::DisciplineMissing, id);
    return *ref;
}

CollectionRow Lookup::collection(int id) {
    auto row = CollectionStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::CollectionMissing, id);
    return *row;
}

// Only name, date and id are copied into the wire type.
plj::ws::CompetitionType Lookup::toWire(const CompetitionRow& row) {
    plj::ws::CompetitionType c;
    c.Name = row.name;
    c.Date = row.date;
    c.ID = row.id;
    return c;
}

}  // namespace plj::server
