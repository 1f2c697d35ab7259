#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace plj::server {

class Database;

// Named numbers of an event (or a cup) that aggregator parameters refer to.
class GlobalParameterStore {
public:
    explicit GlobalParameterStore(Database& db) : db_(db) {}

    // Key and value, ordered by key.
    std::vector<std::pair<QString, double>> all(int ownerId);
    std::optional<double> find(int ownerId, const QString& key);
    // Creates or overwrites.
    void set(int ownerId, const QString& key, double value);
    void remove(int ownerId, const QString& key);

private:
    Database& db_;
};

}  // namespace plj::server
