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
    // Structure and evaluation set-up of an event. Every object table keys on object(id);
    // each reference to another object is a foreign key to object(id), which is what the
    // event export relies on to find and renumber references.
    R"sql(
CREATE TABLE barcode_counter (
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    last INTEGER NOT NULL,
    PRIMARY KEY (competition_id, kind)
);

CREATE TABLE age_class (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    billing_price_per_team REAL NOT NULL DEFAULT 0,
    min_team_members INTEGER NOT NULL DEFAULT 0,
    max_team_members INTEGER NOT NULL DEFAULT -1,
    min_members_per_gender INTEGER NOT NULL DEFAULT 0,
    male_members_less_than INTEGER NOT NULL DEFAULT 0,
    female_members_less_than INTEGER NOT NULL DEFAULT 0,
    external_id TEXT NOT NULL DEFAULT '',
    barcode INTEGER NOT NULL
);
CREATE INDEX age_class_competition ON age_class(competition_id);
CREATE UNIQUE INDEX age_class_barcode ON age_class(competition_id, barcode);

CREATE TABLE discipline (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    result_assignment TEXT NOT NULL,
    team INTEGER NOT NULL DEFAULT 0,
    results_per_row INTEGER NOT NULL DEFAULT 1,
    result_unit_pattern TEXT NOT NULL DEFAULT '',
    age_class_id INTEGER REFERENCES object(id) ON DELETE SET NULL,
    squad_assignment TEXT NOT NULL,
    max_participants_per_heat INTEGER NOT NULL DEFAULT 0,
    results_per_row_min INTEGER,
    results_per_row_max INTEGER,
    barcode INTEGER NOT NULL
);
CREATE INDEX discipline_competition ON discipline(competition_id);
CREATE INDEX discipline_age_class ON discipline(age_class_id);
CREATE UNIQUE INDEX discipline_barcode ON discipline(competition_id, barcode);

-- Global parameters of an event (or, later, of a cup): the owner is that object.
CREATE TABLE global_parameter (
    owner_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    value REAL NOT NULL,
    PRIMARY KEY (owner_id, key)
);

CREATE TABLE aggregator (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    template_id INTEGER NOT NULL
);
CREATE INDEX aggregator_competition ON aggregator(competition_id);

CREATE TABLE aggregator_parameter (
    aggregator_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (aggregator_id, position)
);

-- The inputs of an aggregator in their order; a provider is a discipline or an aggregator.
CREATE TABLE aggregator_input (
    aggregator_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    provider_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    PRIMARY KEY (aggregator_id, position)
);
CREATE INDEX aggregator_input_provider ON aggregator_input(provider_id);

-- Aggregator collections of an event (or a cup: the owner). The sort order is kept as
-- provider ids, so it survives changes of the collection's list.
CREATE TABLE aggregator_collection (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    owner_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL
);
CREATE INDEX aggregator_collection_owner ON aggregator_collection(owner_id);

CREATE TABLE aggregator_collection_item (
    collection_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    provider_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    PRIMARY KEY (collection_id, position)
);
CREATE INDEX aggregator_collection_item_provider ON aggregator_collection_item(provider_id);

CREATE TABLE aggregator_collection_sort (
    collection_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    provider_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    PRIMARY KEY (collection_id, position)
);
CREATE INDEX aggregator_collection_sort_provider ON aggregator_collection_sort(provider_id);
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
