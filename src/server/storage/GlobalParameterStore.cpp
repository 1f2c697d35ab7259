/*
 * Keeps named numbers per owner id in global_parameter. The upsert in set needs (owner_id, key) to
 * be unique.
 */
#include "server/storage/GlobalParameterStore.h"

#include "server/storage/Database.h"

namespace plj::server {

std::vector<std::pair<QString, double>> GlobalParameterStore::all(int ownerId) {
    Statement s =
        db_.prepare("SELECT key, value FROM global_parameter WHERE owner_id = ? ORDER BY key");
    s.bindAll(ownerId);
    std::vector<std::pair<QString, double>> rows;
    while (s.step())
        rows.emplace_back(s.columnText(0), s.columnDouble(1));
    return rows;
}

// Returns nullopt when the owner has no value under that key.
std::optional<double> GlobalParameterStore::find(int ownerId, const QString& key) {
    Statement s = db_.prepare("SELECT value FROM global_parameter WHERE owner_id = ? AND key = ?");
    s.bindAll(ownerId, key);
    if (!s.step())
        return std::nullopt;
    return s.columnDouble(0);
}

void GlobalParameterStore::set(int ownerId, const QString& key, double value) {
    // A second set for the same owner and key overwrites the value instead of failing on the
    // unique pair.
    db_.prepare(
           "INSERT INTO global_parameter(owner_id, key, value) VALUES (?, ?, ?) "
           "ON CONFLICT(owner_id, key) DO UPDATE SET value = excluded.value")
        .bindAll(ownerId, key, value)
        .run();
}

// Removing a key that is not stored does nothing.
void GlobalParameterStore::remove(int ownerId, const QString& key) {
    db_.prepare("DELETE FROM global_parameter WHERE owner_id = ? AND key = ?")
        .bindAll(ownerId, key)
        .run();
}

}  // namespace plj::server
