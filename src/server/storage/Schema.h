#pragma once

#include <QByteArray>

namespace plj::server {

class Database;
enum class Engine;

// The database schema and its migrations, for both engines. All outstanding migrations run
// in one transaction at start, each raising schema_version by one. A database that is not
// ours, or of a newer version than this program knows, is refused before anything is written.
class Schema {
public:
    static constexpr const char* kVersionTable = "schema_version";

    // Brings the database up to the newest version; returns that version. Throws DatabaseError
    // (with a message for the operator) when the database is refused or cannot be read.
    static int migrate(Database& db);
    static int latestVersion();
    // The version the database has (0: empty). Throws when it is foreign or newer.
    static int readVersion(Database& db);
    // SQL written in SQLite's words, as the engine needs it.
    static QByteArray forEngine(Engine engine, const char* common);
};

}  // namespace plj::server
