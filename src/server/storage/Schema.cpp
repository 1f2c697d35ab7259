#include "server/storage/Schema.h"

#include <array>

#include "server/storage/Database.h"

namespace plj::server {
namespace {

// Every object of the server (event, age class, discipline, athlete, result, ...) has a row
// in `object`: one id sequence for all of them (AUTOINCREMENT: ids are never reused), the
// kind, and the event or cup that owns it. Removing an event removes its objects by cascade,
// and with them every row that references them (their tables, their UI information).
constexpr std::array kMigrations{
    R"sql(
CREATE TABLE object (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    owner_id INTEGER REFERENCES object(id) ON DELETE CASCADE
);
CREATE INDEX object_owner ON object(owner_id);
-- Id 1 stays reserved: no object (and no result) ever has the id 0 or 1.
INSERT INTO object(id, kind, owner_id) VALUES (1, 'reserved', NULL);

CREATE TABLE competition (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    date TEXT,
    billing_price REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX competition_name ON competition(trim(name));

CREATE TABLE ui_info (
    key TEXT NOT NULL,
    object_id INTEGER NOT NULL,
    owner_id INTEGER REFERENCES object(id) ON DELETE CASCADE,
    value TEXT NOT NULL,
    value_as_id INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (object_id, key)
);
CREATE INDEX ui_info_owner ON ui_info(owner_id);
)sql",
};

}  // namespace

int Schema::latestVersion() { return int(kMigrations.size()); }

int Schema::migrate(Database& db) {
    db.exec("BEGIN IMMEDIATE");
    try {
        db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        Statement read = db.prepare("SELECT version FROM schema_version");
        int version = 0;
        if (read.step()) {
            version = read.columnInt(0);
        } else {
            db.exec("INSERT INTO schema_version(version) VALUES (0)");
        }
        read.reset();
        for (int v = version; v < latestVersion(); ++v) {
            db.exec(kMigrations[std::size_t(v)]);
            db.prepare("UPDATE schema_version SET version = ?").bindAll(v + 1).run();
        }
        db.exec("COMMIT");
        return latestVersion();
    } catch (...) {
        db.exec("ROLLBACK");
        throw;
    }
}

}  // namespace plj::server
