/*
 * Writes and reads per-object key/value texts in ui_info, one row per (object_id, key) pair, using
 * an insert that updates the row on conflict.
 */
#include "server/storage/UiInfoStore.h"

#include "server/storage/Database.h"

namespace plj::server {

void UiInfoStore::set(const QString& key, int objectId, const QString& value, bool valueAsId) {
    Statement s = db_.prepare(
        "INSERT INTO ui_info(key, object_id, owner_id, value, value_as_id) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(object_id, key) DO UPDATE SET value = excluded.value, value_as_id = "
        "excluded.value_as_id");
    s.bind(1, key).bind(2, objectId);
    // owner_id is NULL for object id 0, which stands for no object; otherwise it is the object id
    // itself.
    if (objectId != 0) {
        s.bind(3, objectId);
    } else {
        s.bindNull(3);
    }
    // The bool is bound as 1 or 0.
    s.bind(4, value).bind(5, valueAsId);
    s.run();
}

std::optional<QString> UiInfoStore::get(const QString& key, int objectId) {
    Statement s = db_.prepare("SELECT value FROM ui_info WHERE object_id = ? AND key = ?");
    s.bindAll(objectId, key);
    // A missing row gives nullopt, which differs from a stored empty text.
    if (!s.step())
        return std::nullopt;
    return s.columnText(0);
}

std::vector<UiInfoRow> UiInfoStore::allOf(int objectId) {
    Statement s =
        db_.prepare("SELECT key, value, value_as_id FROM ui_info WHERE object_id = ? ORDER BY key");
    s.bindAll(objectId);
    std::vector<UiInfoRow> rows;
    while (s.step())
        rows.push_back({s.columnText(0), objectId, s.columnText(1), s.columnInt(2) != 0});
    return rows;
}

}  // namespace plj::server
