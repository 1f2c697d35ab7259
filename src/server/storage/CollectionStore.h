#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace plj::server {

class Database;
class Statement;

struct CollectionRow {
    int id = 0;
    int ownerId = 0;  // the event (or cup)
    QString name;
    std::vector<int> providers;      // result provider ids, in the collection's order
    std::vector<int> sortProviders;  // the providers to sort by, in priority order
};

// Aggregator collections (certificate and result compilations).
class CollectionStore {
public:
    explicit CollectionStore(Database& db) : db_(db) {}

    std::optional<CollectionRow> find(int id);
    std::vector<CollectionRow> allOf(int ownerId);
    // Every collection of the server, in id order.
    std::vector<CollectionRow> all();
    CollectionRow insert(int ownerId, const QString& name, const std::vector<int>& providers,
                         const std::vector<int>& sortProviders);
    void update(const CollectionRow& row);

private:
    std::vector<CollectionRow> rows(Statement&& s);

    Database& db_;
};

}  // namespace plj::server
