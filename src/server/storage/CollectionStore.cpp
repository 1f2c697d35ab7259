/*
 * Stores aggregator collections. Each collection is a header row in aggregator_collection plus two
 * ordered provider id lists, kept in separate list tables keyed by collection_id. Every read
 * passes its statement through rows(), which fills both lists afterwards. insert and update write
 * the header first and then both lists.
 */
#include "server/storage/CollectionStore.h"

#include "server/storage/Database.h"
#include "server/storage/ListTable.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {
namespace {

// Holds the collection's providers in their order.
ListTable itemTable(Database& db) {
    return ListTable(db, "aggregator_collection_item", "collection_id", "provider_id");
}
// Has the same shape as itemTable, but holds the providers to sort by.
ListTable sortTable(Database& db) {
    return ListTable(db, "aggregator_collection_sort", "collection_id", "provider_id");
}

}  // namespace

// Takes a prepared and bound statement whose columns are id, owner_id and name.
std::vector<CollectionRow> CollectionStore::rows(Statement&& s) {
    std::vector<CollectionRow> result;
    while (s.step())
        result.push_back({s.columnInt(0), s.columnInt(1), s.columnText(2), {}, {}});
    // The main statement is stepped to its end and reset before the list tables are queried row by
    // row.
    s.reset();
    for (CollectionRow& row : result) {
        row.providers = itemTable(db_).ids(row.id);
        row.sortProviders = sortTable(db_).ids(row.id);
    }
    return result;
}

std::optional<CollectionRow> CollectionStore::find(int id) {
    Statement s = db_.prepare("SELECT id, owner_id, name FROM aggregator_collection WHERE id = ?");
    s.bindAll(id);
    auto found = rows(std::move(s));
    // An empty result means there is no such collection.
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::vector<CollectionRow> CollectionStore::allOf(int ownerId) {
    Statement s = db_.prepare(
        "SELECT id, owner_id, name FROM aggregator_collection WHERE owner_id = ? ORDER BY id");
    s.bindAll(ownerId);
    return rows(std::move(s));
}

std::vector<CollectionRow> CollectionStore::all() {
    return rows(db_.prepare("SELECT id, owner_id, name FROM aggregator_collection ORDER BY id"));
}

CollectionRow CollectionStore::insert(int ownerId, const QString& name,
                                      const std::vector<int>& providers,
                                      const std::vector<int>& sortProviders) {
    // The id is allocated from ObjectStore with the owner as parent. The returned row echoes the
    // name and both lists it was given.
    CollectionRow row{ObjectStore(db_).allocate("collection", ownerId), ownerId, name, providers,
                      sortProviders};
    db_.prepare("INSERT INTO aggregator_collection(id, owner_id, name) VALUES (?, ?, ?)")
        .bindAll(row.id, ownerId, name)
        .run();
    // The lists are written only after the header row exists.
    itemTable(db_).setIds(row.id, providers);
    sortTable(db_).setIds(row.id, sortProviders);
    return row;
}

void CollectionStore::update(const CollectionRow& row) {
    db_.prepare("UPDATE aggregator_collection SET name = ? WHERE id = ?")
        .bindAll(row.name, row.id)
        .run();
    // Both lists are written from the row on every update, together with the name.
    itemTable(db_).setIds(row.id, row.providers);
    sortTable(db_).setIds(row.id, row.sortProviders);
}

}  // namespace plj::server
