#pragma once

namespace plj::server {

class Database;

// Barcode numbers of an event: one sequence per kind ("age_class", "discipline"; athletes
// and teams share "participant"), starting at 1. A number is never handed out twice, so a
// printed card of a removed object cannot name a newer one.
class BarcodeStore {
public:
    explicit BarcodeStore(Database& db) : db_(db) {}

    int next(int competitionId, const char* kind);

private:
    Database& db_;
};

}  // namespace plj::server
