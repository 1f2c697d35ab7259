#pragma once

#include <QString>
#include <optional>

namespace plj::server {

class Database;

// The id sequence shared by all objects, and who owns each object.
class ObjectStore {
public:
    explicit ObjectStore(Database& db) : db_(db) {}

    // A new id for an object of the kind, owned by ownerId (an event or cup; 0 for none).
    int allocate(const char* kind, int ownerId = 0);
    bool exists(int id);
    std::optional<QString> kindOf(int id);
    // The event or cup that owns the object; 0 for none, nullopt when there is no object.
    std::optional<int> ownerOf(int id);
    // Removes the object and, by cascade, everything it owns or that refers to it.
    void remove(int id);

private:
    Database& db_;
};

}  // namespace plj::server
