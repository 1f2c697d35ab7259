/*
 * Hands out ids from the object table, where each object has a kind and an optional owner, and
 * answers lookups by id. CupStore and DisciplineStore use these ids as the ids of their own rows.
 */
#include "server/storage/ObjectStore.h"

#include "server/storage/Database.h"

namespace plj::server {

int ObjectStore::allocate(const char* kind, int ownerId) {
    Statement insert = db_.prepare("INSERT INTO object(kind, owner_id) VALUES (?, ?) RETURNING id");
    insert.bind(1, kind);
    // Owner 0 means no owner and is stored as NULL. ownerOf turns that NULL back into 0.
    if (ownerId != 0) {
        insert.bind(2, ownerId);
    } else {
        insert.bindNull(2);
    }
    // The new id is read from the single RETURNING row.
    insert.step();
    const int id = insert.columnInt(0);
    insert.reset();
    return id;
}

bool ObjectStore::exists(int id) {
    return kindOf(id).has_value();
}

std::optional<QString> ObjectStore::kindOf(int id) {
    Statement s = db_.prepare("SELECT kind FROM object WHERE id = ?");
    s.bindAll(id);
    if (!s.step())
        return std::nullopt;
    return s.columnText(0);
}

std::optional<int> ObjectStore::ownerOf(int id) {
    Statement s = db_.prepare("SELECT owner_id FROM object WHERE id = ?");
    s.bindAll(id);
    if (!s.step())
        return std::nullopt;
    // nullopt means no such object, and 0 means an object without an owner.
    return s.isNull(0) ? 0 : s.columnInt(0);
}

void ObjectStore::remove(int id) {
    db_.prepare("DELETE FROM object WHERE id = ?").bindAll(id).run();
}

}  // namespace plj::server
