#pragma once

#include <optional>
#include <vector>

#include "protocol/types/ParticipantTypes.h"

namespace plj::server {

class Database;

struct AgeClassRow {
    int competitionId = 0;
    plj::ws::AgeClassType ageClass;
};

// The age classes of the events.
class AgeClassStore {
public:
    explicit AgeClassStore(Database& db) : db_(db) {}

    std::vector<AgeClassRow> all(int competitionId);
    std::optional<AgeClassRow> find(int id);
    std::optional<AgeClassRow> findByBarcode(int competitionId, int barcode);
    // The age class of the event with that name, ignoring surrounding blanks; 0 for none.
    int idByName(int competitionId, const QString& name);
    // Creates the age class with a new id and barcode number.
    AgeClassRow insert(int competitionId, const plj::ws::AgeClassInfoType& info);
    void update(int id, const plj::ws::AgeClassInfoType& info);

private:
    template <class... T>
    std::vector<AgeClassRow> select(const char* where, const T&... values);

    Database& db_;
};

}  // namespace plj::server
