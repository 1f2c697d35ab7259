#include "server/storage/Schema.h"

#include <QRegularExpression>
#include <array>

#include "server/storage/Database.h"
#include "server/storage/DatabaseError.h"

namespace plj::server {
namespace {

// Each migration: what only SQLite runs, what only PostgreSQL runs (side by side), then what
// both run. The common part names column types in SQLite's words; on PostgreSQL INTEGER becomes
// BIGINT (SQLite's integers have 64 bits) and REAL DOUBLE PRECISION.
struct Migration {
    const char* sqlite;
    const char* postgres;
    const char* common;
};

// Every object of the server (event, age class, discipline, athlete, result, ...) has a row
// in `object`: one id sequence for all of them (ids are never reused: AUTOINCREMENT on SQLite,
// the sequence object_id_seq on PostgreSQL), the kind, and the event or cup that owns it.
// Removing an event removes its objects by cascade, and with them every row that references
// them (their tables, their UI information).
const std::array<Migration, 10> kMigrations{{
    {R"sql(
CREATE TABLE object (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    owner_id INTEGER REFERENCES object(id) ON DELETE CASCADE
);
CREATE INDEX object_owner ON object(owner_id);
-- Id 1 stays reserved: no object (and no result) ever has the id 0 or 1.
INSERT INTO object(id, kind, owner_id) VALUES (1, 'reserved', NULL);
)sql",
     R"sql(
CREATE SEQUENCE object_id_seq;
CREATE TABLE object (
    id BIGINT PRIMARY KEY DEFAULT nextval('object_id_seq'),
    kind TEXT NOT NULL,
    owner_id BIGINT REFERENCES object(id) ON DELETE CASCADE
);
ALTER SEQUENCE object_id_seq OWNED BY object.id;
CREATE INDEX object_owner ON object(owner_id);
-- Id 1 stays reserved: no object (and no result) ever has the id 0 or 1.
INSERT INTO object(id, kind, owner_id) VALUES (1, 'reserved', NULL);
SELECT setval('object_id_seq', 1);
)sql",
     R"sql(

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
)sql"},
    // Structure and evaluation set-up of an event. Every object table keys on object(id);
    // each reference to another object is a foreign key to object(id), which is what the
    // event export relies on to find and renumber references.
    {"", "", R"sql(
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
)sql"},
    // Participants of an event: clubs, teams, athletes with their bibs; who takes part in which
    // discipline and heat; the results with their history.
    {"", "", R"sql(
CREATE TABLE club (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    comment TEXT NOT NULL DEFAULT '',
    billing_address TEXT NOT NULL DEFAULT ''
);
CREATE INDEX club_competition ON club(competition_id);

-- Teams and athletes share the barcode sequence "participant", so a barcode number names
-- exactly one of them.
CREATE TABLE team (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    age_class_id INTEGER REFERENCES object(id) ON DELETE SET NULL,
    billing_club_id INTEGER REFERENCES object(id) ON DELETE SET NULL,
    barcode INTEGER NOT NULL
);
CREATE INDEX team_competition ON team(competition_id);
CREATE INDEX team_age_class ON team(age_class_id);
CREATE INDEX team_billing_club ON team(billing_club_id);
CREATE UNIQUE INDEX team_barcode ON team(competition_id, barcode);

-- custom_barcode: the blank barcode handed to the athlete (0 = none), one athlete per number.
CREATE TABLE athlete (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    given_name TEXT NOT NULL,
    sur_name TEXT NOT NULL,
    gender TEXT NOT NULL,
    year_of_birth INTEGER NOT NULL DEFAULT 0,
    custom_barcode INTEGER NOT NULL DEFAULT 0,
    team_id INTEGER REFERENCES object(id) ON DELETE SET NULL,
    club_id INTEGER REFERENCES object(id) ON DELETE SET NULL,
    barcode INTEGER NOT NULL
);
CREATE INDEX athlete_competition ON athlete(competition_id);
CREATE INDEX athlete_team ON athlete(team_id);
CREATE INDEX athlete_club ON athlete(club_id);
CREATE UNIQUE INDEX athlete_barcode ON athlete(competition_id, barcode);
CREATE UNIQUE INDEX athlete_custom_barcode ON athlete(competition_id, custom_barcode)
    WHERE custom_barcode <> 0;

-- The bibs of an athlete in their order; a bib belongs to one athlete of the event.
CREATE TABLE athlete_bib (
    athlete_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    bib INTEGER NOT NULL CHECK (bib > 0),
    PRIMARY KEY (athlete_id, position)
);
CREATE UNIQUE INDEX athlete_bib_number ON athlete_bib(competition_id, bib);

-- The participant list of a discipline: its version counts every change of the list.
CREATE TABLE participant_list (
    discipline_id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    version INTEGER NOT NULL DEFAULT 0
);

-- An athlete (single discipline) or team (team discipline) in a heat of a discipline; the
-- version is the list version of its last change.
CREATE TABLE participant (
    discipline_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    participant_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    heat_no INTEGER NOT NULL,
    position INTEGER NOT NULL,
    version INTEGER NOT NULL,
    PRIMARY KEY (discipline_id, participant_id)
);
CREATE INDEX participant_member ON participant(participant_id);

-- A result is held either by an athlete or team directly, or by a bib (disciplines that
-- assign results by bib): then it belongs to whoever holds the bib, and follows the bib.
CREATE TABLE result (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    discipline_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    attempt INTEGER NOT NULL,
    athlete_id INTEGER REFERENCES object(id) ON DELETE CASCADE,
    team_id INTEGER REFERENCES object(id) ON DELETE CASCADE,
    bib INTEGER,
    value_type TEXT NOT NULL,
    distance REAL NOT NULL DEFAULT 0,
    time REAL NOT NULL DEFAULT 0,
    info TEXT NOT NULL DEFAULT '',
    rank INTEGER NOT NULL DEFAULT 0,
    info_string TEXT NOT NULL DEFAULT ''
);
CREATE INDEX result_discipline ON result(discipline_id, attempt);
CREATE INDEX result_athlete ON result(athlete_id);
CREATE INDEX result_team ON result(team_id);
CREATE INDEX result_bib ON result(bib);

-- Every change of a result. It outlives the result, its provider and its participant (their
-- references then become NULL) but not the event.
CREATE TABLE result_history (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    time TEXT NOT NULL,
    session TEXT NOT NULL,
    provider_id INTEGER REFERENCES object(id) ON DELETE SET NULL,
    participant_id INTEGER REFERENCES object(id) ON DELETE SET NULL,
    bib INTEGER,
    attempt INTEGER NOT NULL,
    old_value TEXT NOT NULL,
    new_value TEXT NOT NULL
);
CREATE INDEX result_history_competition ON result_history(competition_id);
CREATE INDEX result_history_provider ON result_history(provider_id);
CREATE INDEX result_history_participant ON result_history(participant_id);
)sql"},
    // A result row goes by cascade when its discipline, athlete or team goes; its object (owned by
    // the event) must go with it, or the event keeps a result object without a result. Results
    // removed through their object are already gone when this runs.
    {R"sql(
CREATE TRIGGER result_removes_its_object AFTER DELETE ON result
BEGIN
    DELETE FROM object WHERE id = OLD.id;
END;
)sql",
     R"sql(
CREATE FUNCTION result_removes_its_object() RETURNS trigger LANGUAGE plpgsql AS $body$
BEGIN
    DELETE FROM object WHERE id = OLD.id;
    RETURN NULL;
END
$body$;
CREATE TRIGGER result_removes_its_object AFTER DELETE ON result
    FOR EACH ROW EXECUTE FUNCTION result_removes_its_object();
)sql",
     R"sql(
-- Result objects left behind before the trigger existed.
DELETE FROM object WHERE kind = 'result' AND id NOT IN (SELECT id FROM result);
)sql"},
    // Squads: numbered groups of teams that move through the event together. The numbers of an
    // event's squads run 1..n; a team is in at most one squad. Written so that running it again
    // over its own tables changes nothing.
    {"", "", R"sql(
CREATE TABLE IF NOT EXISTS squad (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    order_index INTEGER NOT NULL,
    custom_name TEXT NOT NULL DEFAULT '',
    age_class_id INTEGER REFERENCES object(id) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS squad_competition ON squad(competition_id);
CREATE INDEX IF NOT EXISTS squad_age_class ON squad(age_class_id);

CREATE TABLE IF NOT EXISTS squad_team (
    squad_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    team_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    PRIMARY KEY (squad_id, position)
);
CREATE UNIQUE INDEX IF NOT EXISTS squad_team_team ON squad_team(team_id);
)sql"},
    // Competition lists: squads assigned to disciplines, the lock of a list against automatic
    // redistribution, and the entries the last automatic distribution placed (with the heat and
    // position it gave them), so that a list is only redistributed when what it is built from
    // changes. Written so that running it again changes nothing.
    {"", "", R"sql(
CREATE TABLE IF NOT EXISTS squad_discipline (
    squad_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    discipline_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    PRIMARY KEY (squad_id, discipline_id)
);
CREATE INDEX IF NOT EXISTS squad_discipline_discipline ON squad_discipline(discipline_id);

CREATE TABLE IF NOT EXISTS participant_list_lock (
    discipline_id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    locked INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS participant_plan (
    discipline_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    participant_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    heat_no INTEGER NOT NULL,
    position INTEGER NOT NULL,
    PRIMARY KEY (discipline_id, participant_id)
);
CREATE INDEX IF NOT EXISTS participant_plan_member ON participant_plan(participant_id);
)sql"},
    // The bib a result was entered with when the result is held by its athlete or team (a
    // result held by a bib has it in result.bib). It goes with the result's object. Written so
    // that running it again changes nothing.
    {"", "", R"sql(
CREATE TABLE IF NOT EXISTS result_entry_bib (
    result_id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    bib INTEGER NOT NULL
);
)sql"},
    // Cups: series of events evaluated together. A cup and its items and columns are objects
    // owned by the cup, not by an event, so an event's export leaves them out; a link between a
    // cup item and an event's age class, team or athlete goes with either side. Written so that
    // running it again changes nothing.
    {"", "", R"sql(
CREATE TABLE IF NOT EXISTS cup (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    min_team_participations INTEGER NOT NULL DEFAULT 3,
    min_athlete_participations INTEGER NOT NULL DEFAULT 3
);

-- The events of a cup in the order they were assigned.
CREATE TABLE IF NOT EXISTS cup_competition (
    cup_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    PRIMARY KEY (cup_id, competition_id)
);
CREATE INDEX IF NOT EXISTS cup_competition_competition ON cup_competition(competition_id);

-- A cup age class, team or athlete (kind) with its own data; completed = reviewed by the user.
CREATE TABLE IF NOT EXISTS cup_item (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    cup_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    completed INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL DEFAULT '',
    given_name TEXT NOT NULL DEFAULT '',
    sur_name TEXT NOT NULL DEFAULT '',
    gender TEXT NOT NULL DEFAULT 'NotSpecified',
    year_of_birth INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS cup_item_cup ON cup_item(cup_id, kind);

-- Which cup item an event's age class, team or athlete is merged into: one per cup.
CREATE TABLE IF NOT EXISTS cup_item_entry (
    cup_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    entry_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    cup_item_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    PRIMARY KEY (cup_id, entry_id)
);
CREATE INDEX IF NOT EXISTS cup_item_entry_item ON cup_item_entry(cup_item_id);
CREATE INDEX IF NOT EXISTS cup_item_entry_entry ON cup_item_entry(entry_id);

-- User-defined data columns of one item kind of a cup; order_index runs 1..n per kind.
CREATE TABLE IF NOT EXISTS cup_column (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    cup_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    name TEXT NOT NULL,
    order_index INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS cup_column_cup ON cup_column(cup_id, kind);

CREATE TABLE IF NOT EXISTS cup_cell (
    cup_item_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    column_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    value TEXT NOT NULL,
    PRIMARY KEY (cup_item_id, column_id)
);
CREATE INDEX IF NOT EXISTS cup_cell_column ON cup_cell(column_id);

-- An event's aggregator that scores the cup.
CREATE TABLE IF NOT EXISTS cup_aggregator (
    aggregator_id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    cup_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS cup_aggregator_cup ON cup_aggregator(cup_id);
)sql"},
    // Discipline places and the schedule: the places of an event, the pairings of a discipline
    // with a place (each an object of its own, owned by the place) and the squads' start times
    // (seconds after midnight) at such pairings. Rows that go by cascade (a discipline, squad or
    // place removed) take their object rows with them. The tables come with the engine's own
    // triggers; the common part adds the indexes. Written so that running it again changes
    // nothing.
    {R"sql(
CREATE TABLE IF NOT EXISTS discipline_place (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    comment TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS place_of_discipline (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    place_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    discipline_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    UNIQUE (place_id, discipline_id)
);
CREATE TABLE IF NOT EXISTS schedule_item (
    id INTEGER PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    squad_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    place_map_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    start_second INTEGER NOT NULL
);
CREATE TRIGGER IF NOT EXISTS place_of_discipline_removes_its_object
AFTER DELETE ON place_of_discipline
BEGIN
    DELETE FROM object WHERE id = OLD.id;
END;
CREATE TRIGGER IF NOT EXISTS schedule_item_removes_its_object AFTER DELETE ON schedule_item
BEGIN
    DELETE FROM object WHERE id = OLD.id;
END;
)sql",
     R"sql(
CREATE TABLE IF NOT EXISTS discipline_place (
    id BIGINT PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    competition_id BIGINT NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    comment TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS place_of_discipline (
    id BIGINT PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    place_id BIGINT NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    discipline_id BIGINT NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    UNIQUE (place_id, discipline_id)
);
CREATE TABLE IF NOT EXISTS schedule_item (
    id BIGINT PRIMARY KEY REFERENCES object(id) ON DELETE CASCADE,
    squad_id BIGINT NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    place_map_id BIGINT NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    start_second BIGINT NOT NULL
);
CREATE OR REPLACE FUNCTION schedule_row_removes_its_object() RETURNS trigger LANGUAGE plpgsql
AS $body$
BEGIN
    DELETE FROM object WHERE id = OLD.id;
    RETURN NULL;
END
$body$;
DROP TRIGGER IF EXISTS place_of_discipline_removes_its_object ON place_of_discipline;
CREATE TRIGGER place_of_discipline_removes_its_object AFTER DELETE ON place_of_discipline
    FOR EACH ROW EXECUTE FUNCTION schedule_row_removes_its_object();
DROP TRIGGER IF EXISTS schedule_item_removes_its_object ON schedule_item;
CREATE TRIGGER schedule_item_removes_its_object AFTER DELETE ON schedule_item
    FOR EACH ROW EXECUTE FUNCTION schedule_row_removes_its_object();
)sql",
     R"sql(
CREATE INDEX IF NOT EXISTS discipline_place_competition ON discipline_place(competition_id);
CREATE INDEX IF NOT EXISTS place_of_discipline_discipline ON place_of_discipline(discipline_id);
CREATE INDEX IF NOT EXISTS schedule_item_squad ON schedule_item(squad_id);
CREATE INDEX IF NOT EXISTS schedule_item_place_map ON schedule_item(place_map_id);
)sql"},
    // The name of the entry PC of a session, as its client reports it at session start, and
    // the names of the sessions that changed an event's results, kept with the event (and
    // carried by its export): a history row names the station of its session as soon as both
    // are known, whichever comes first.
    // Tables before the trigger that fills one of them: the engine's own part runs first.
    {R"sql(
CREATE TABLE IF NOT EXISTS session_station (
    session TEXT PRIMARY KEY,
    station TEXT NOT NULL,
    time TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS event_station (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    competition_id INTEGER NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    session TEXT NOT NULL,
    station TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS event_station_session ON event_station(competition_id, session);
CREATE TRIGGER IF NOT EXISTS result_history_names_station AFTER INSERT ON result_history
BEGIN
    INSERT INTO event_station(competition_id, session, station)
    SELECT NEW.competition_id, s.session, s.station FROM session_station s
    WHERE s.session = NEW.session AND NOT EXISTS (
        SELECT 1 FROM event_station e
        WHERE e.competition_id = NEW.competition_id AND e.session = NEW.session);
END;
)sql",
     R"sql(
CREATE TABLE IF NOT EXISTS session_station (
    session TEXT PRIMARY KEY,
    station TEXT NOT NULL,
    time TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS event_station (
    id BIGSERIAL PRIMARY KEY,
    competition_id BIGINT NOT NULL REFERENCES object(id) ON DELETE CASCADE,
    session TEXT NOT NULL,
    station TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS event_station_session ON event_station(competition_id, session);
CREATE OR REPLACE FUNCTION result_history_names_station() RETURNS trigger LANGUAGE plpgsql
AS $body$
BEGIN
    INSERT INTO event_station(competition_id, session, station)
    SELECT NEW.competition_id, s.session, s.station FROM session_station s
    WHERE s.session = NEW.session AND NOT EXISTS (
        SELECT 1 FROM event_station e
        WHERE e.competition_id = NEW.competition_id AND e.session = NEW.session);
    RETURN NULL;
END
$body$;
DROP TRIGGER IF EXISTS result_history_names_station ON result_history;
CREATE TRIGGER result_history_names_station AFTER INSERT ON result_history
    FOR EACH ROW EXECUTE FUNCTION result_history_names_station();
)sql",
     R"sql(
CREATE INDEX IF NOT EXISTS result_history_time ON result_history(competition_id, time);
)sql"},
}};

}  // namespace

namespace {

DatabaseError unreadable(const Database& db, const DatabaseError& e) {
    return DatabaseError(QStringLiteral("Die Datenbank %1 kann nicht gelesen werden: %2")
                             .arg(db.displayName(), e.message()),
                         e.kind());
}

}  // namespace

QByteArray Schema::forEngine(Engine engine, const char* common) {
    QString sql = QString::fromUtf8(common);
    if (engine == Engine::Postgres) {
        static const QRegularExpression autoIncrement(
            QStringLiteral("\\bINTEGER PRIMARY KEY AUTOINCREMENT\\b"));
        static const QRegularExpression integer(QStringLiteral("\\bINTEGER\\b"));
        static const QRegularExpression real(QStringLiteral("\\bREAL\\b"));
        sql.replace(autoIncrement, QStringLiteral("BIGSERIAL PRIMARY KEY"));
        sql.replace(integer, QStringLiteral("BIGINT"));
        sql.replace(real, QStringLiteral("DOUBLE PRECISION"));
    }
    return sql.toUtf8();
}

int Schema::latestVersion() {
    return int(kMigrations.size());
}

int Schema::readVersion(Database& db) {
    QStringList tables;
    try {
        tables = db.tableNames();
    } catch (const DatabaseError& e) {
        throw unreadable(db, e);
    }
    if (!tables.contains(QLatin1String(kVersionTable))) {
        if (tables.isEmpty())
            return 0;
        throw DatabaseError(
            QStringLiteral("Die Datenbank %1 gehört nicht zu PelloraRorare (sie enthält fremde "
                           "Tabellen: %2).")
                .arg(db.displayName(), tables.mid(0, 5).join(QLatin1String(", "))),
            DatabaseError::Kind::Unreachable);
    }
    const auto foreign = [&] {
        return DatabaseError(
            QStringLiteral(
                "Die Datenbank %1 gehört nicht zu PelloraRorare (unbekannte Tabelle %2).")
                .arg(db.displayName(), QLatin1String(kVersionTable)),
            DatabaseError::Kind::Unreachable);
    };
    int version = 0;
    try {
        Statement read = db.prepare("SELECT version FROM schema_version");
        if (!read.step())
            throw foreign();
        version = read.columnInt(0);
    } catch (const DatabaseError& e) {
        if (e.kind() == DatabaseError::Kind::ConnectionLost)
            throw;
        throw foreign();
    }
    // Every version of ours has the objects table.
    if (version < 0 || (version > 0 && !tables.contains(QLatin1String("object"))))
        throw foreign();
    if (version > latestVersion()) {
        throw DatabaseError(
            QStringLiteral("Die Datenbank %1 stammt von einer neueren Programmversion (Schema %2, "
                           "dieses Programm kennt Schema %3).")
                .arg(db.displayName())
                .arg(version)
                .arg(latestVersion()),
            DatabaseError::Kind::Unreachable);
    }
    return version;
}

int Schema::migrate(Database& db) {
    // All migrations in one transaction: a failure leaves the database as it was.
    try {
        db.begin(TxMode::Write);
    } catch (const DatabaseError& e) {
        throw unreadable(db, e);
    }
    try {
        const int version = readVersion(db);
        if (version == 0 && !db.tableNames().contains(QLatin1String(kVersionTable))) {
            db.exec(forEngine(db.engine(), "CREATE TABLE schema_version (version INTEGER NOT NULL)")
                        .constData());
            db.exec("INSERT INTO schema_version(version) VALUES (0)");
        }
        for (int v = version; v < latestVersion(); ++v) {
            const Migration& m = kMigrations[std::size_t(v)];
            const char* own = db.engine() == Engine::Postgres ? m.postgres : m.sqlite;
            if (*own != '\0')
                db.exec(own);
            db.exec(forEngine(db.engine(), m.common).constData());
            db.prepare("UPDATE schema_version SET version = ?").bindAll(v + 1).run();
        }
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
    db.settleAfterMigration();
    return latestVersion();
}

}  // namespace plj::server
