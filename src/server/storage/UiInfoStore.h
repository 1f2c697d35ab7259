#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace plj::server {

class Database;

struct UiInfoRow {
    QString key;
    int objectId = 0;
    QString value;
    bool valueAsId = false;
};

// Texts the client stores per key and object id. A value of an object goes with the object
// (removed with it); object id 0 holds values of no object.
class UiInfoStore {
public:
    explicit UiInfoStore(Database& db) : db_(db) {}

    void set(const QString& key, int objectId, const QString& value, bool valueAsId);
    std::optional<QString> get(const QString& key, int objectId);
    std::vector<UiInfoRow> allOf(int objectId);

private:
    Database& db_;
};

}  // namespace plj::server
