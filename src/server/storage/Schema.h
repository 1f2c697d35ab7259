#pragma once

namespace plj::server {

class Database;

// The database schema and its migrations. Each migration runs once, in its own
// transaction, and raises schema_version by one.
class Schema {
public:
    // Brings the database up to the newest version; returns that version.
    static int migrate(Database& db);
    static int latestVersion();
};

}  // namespace plj::server
