#pragma once

#include "protocol/types/AllTypes.h"
#include "server/evaluation/ProviderGraph.h"
#include "server/storage/AgeClassStore.h"
#include "server/storage/AggregatorStore.h"
#include "server/storage/CollectionStore.h"
#include "server/storage/CompetitionStore.h"

namespace plj::server {

class Database;

// Finds the object a call names, or raises the fault the client knows for a missing one.
class Lookup {
public:
    explicit Lookup(Database& db) : db_(db) {}

    CompetitionRow competition(int id);  // 203
    AgeClassRow ageClass(int id);        // 220
    // 220 also when the age class belongs to another event.
    AgeClassRow ageClass(int competitionId, int id);
    plj::ws::DisciplinType discipline(int id);  // 13
    AggregatorRow aggregator(int id);           // 22
    ProviderRef provider(int id);               // 13
    CollectionRow collection(int id);           // 221

    static plj::ws::CompetitionType toWire(const CompetitionRow& row);

private:
    Database& db_;
};

}  // namespace plj::server
