#pragma once

#include <optional>
#include <vector>

#include "protocol/types/DisciplineTypes.h"

namespace plj::server {

class Database;

// The disciplines of the events. The full name is the age class's name, a blank and the
// discipline's name (the name alone without age class); it is built on every read, so it
// follows a renamed age class.
class DisciplineStore {
public:
    explicit DisciplineStore(Database& db) : db_(db) {}

    std::vector<plj::ws::DisciplinType> all(int competitionId);
    std::optional<plj::ws::DisciplinType> find(int id);
    std::optional<plj::ws::DisciplinType> findByBarcode(int competitionId, int barcode);
    // Creates the discipline with a new id and barcode number. The info must be complete
    // (result table shape given).
    plj::ws::DisciplinType insert(int competitionId, const plj::ws::DisciplinInfoType& info);

private:
    template <class... T>
    std::vector<plj::ws::DisciplinType> select(const char* where, const T&... values);

    Database& db_;
};

}  // namespace plj::server
