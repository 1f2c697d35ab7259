#include "server/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "server/storage/DatabaseError.h"
#include "server/storage/SqliteStatement.h"

namespace plj::server {

DatabaseError SqliteDatabase::error(sqlite3* db, int rc) {
    using Kind = DatabaseError::Kind;
    Kind kind = Kind::Other;
    switch (rc & 0xff) {
        case SQLITE_CONSTRAINT:
            kind = Kind::Constraint;
            break;
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
        case SQLITE_TOOBIG:
            kind = Kind::BadValue;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            kind = Kind::Busy;
            break;
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
            kind = Kind::Unreachable;
            break;
        default:
            break;
    }
    const char* text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return DatabaseError(QString::fromUtf8(text), kind);
}

SqliteDatabase::SqliteDatabase(const QString& path, WriterGate* writers)
    : Database(writers), path_(path) {
    const QByteArray file = path.toUtf8();
    // One thread at a time uses a connection (the pool hands it out, a transaction's mutex
    // guards it), so SQLite's own per-connection mutex is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db_ != nullptr ? QString::fromUtf8(sqlite3_errmsg(db_))
                                            : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(
            QStringLiteral("Datenbank %1 kann nicht geöffnet werden: %2").arg(path, text),
            DatabaseError::Kind::Unreachable);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Settings of this connection only: nothing is written to the file here.
    try {
        exec("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    } catch (const DatabaseError& e) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(
            QStringLiteral("Die Datenbank %1 kann nicht gelesen werden: %2").arg(path, e.message()),
            e.kind());
    }
}

SqliteDatabase::~SqliteDatabase() {
    if (inTransaction()) {
        try {
            rollback();
        } catch (const DatabaseError&) {
        }
    }
    for (const auto& [sql, stmt] : idleStatements_)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

sqlite3_stmt* SqliteDatabase::cachedOrPrepared(const char* sql) {
    const auto idle = idleStatements_.find(sql);
    if (idle != idleStatements_.end()) {
        sqlite3_stmt* stmt = idle->second;
        idleStatements_.erase(idle);
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw error(db_, sqlite3_extended_errcode(db_));
    }
    return stmt;
}

template <class F>
void SqliteDatabase::refuseWriteWhenReadOnly(sqlite3_stmt* stmt, F&& drop) {
    // A read transaction must not write, as on the other engine. Checked per statement
    // rather than with PRAGMA query_only: every change of that pragma expires all prepared
    // statements of the connection, so each read call parsed its SQL again.
    if (readOnly_ && !sqlite3_stmt_readonly(stmt)) {
        drop();
        throw error(nullptr, SQLITE_READONLY);
    }
}

sqlite3_stmt* SqliteDatabase::takeStatement(const char* sql) {
    sqlite3_stmt* stmt = cachedOrPrepared(sql);
    refuseWriteWhenReadOnly(stmt, [&] { giveBackStatement(sql, stmt); });
    return stmt;
}

void SqliteDatabase::giveBackStatement(std::string sql, sqlite3_stmt* stmt) {
    if (stmt == nullptr)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Statements made of changing text (rare) would only fill the cache: it stays bounded.
    if (idleStatements_.size() >= kMaxCachedStatements) {
        sqlite3_finalize(stmt);
        return;
    }
    idleStatements_.emplace(std::move(sql), stmt);
}

void SqliteDatabase::exec(const char* sql) {
    // A single statement runs prepared from the cache.
    if (std::strchr(sql, ';') == nullptr) {
        sqlite3_stmt* stmt = takeStatement(sql);
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        const int code = sqlite3_extended_errcode(db_);
        giveBackStatement(sql, stmt);
        if (rc != SQLITE_DONE)
            throw error(db_, code != 0 ? code : rc);
        return;
    }
    // Several statements: each is parsed here (they are not cached) and run in turn.
    const char* next = sql;
    while (next != nullptr && *next != '\0') {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, next, -1, &stmt, &tail) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw error(db_, sqlite3_extended_errcode(db_));
        }
        next = tail;
        if (stmt == nullptr)
            continue;  // only blanks or a comment
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> guard(stmt, &sqlite3_finalize);
        refuseWriteWhenReadOnly(stmt, [] {});
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            throw error(db_, sqlite3_extended_errcode(db_));
    }
}

Statement SqliteDatabase::prepare(const char* sql) {
    return Statement(std::make_unique<SqliteStatement>(*this, db_, sql));
}

void SqliteDatabase::settleAfterMigration() {
    exec("PRAGMA journal_mode=WAL");
}

void SqliteDatabase::beginEngine(TxMode mode) {
    if (mode == TxMode::Read) {
        exec("BEGIN");
        readOnly_ = true;
        return;
    }
    exec("BEGIN IMMEDIATE");
}

void SqliteDatabase::commitEngine() {
    exec("COMMIT");
    readOnly_ = false;
}

void SqliteDatabase::rollbackEngine() {
    readOnly_ = false;
    // SQLite may have rolled back on its own after some errors.
    if (sqlite3_get_autocommit(db_) == 0)
        exec("ROLLBACK");
}

QStringList SqliteDatabase::tableNames() {
    Statement s = prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY "
        "name");
    QStringList names;
    while (s.step())
        names << s.columnText(0);
    return names;
}

TableShape SqliteDatabase::describe(const QString& table) {
    TableShape shape;
    shape.name = table;
    {
        Statement s = prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
        s.bindAll(table);
        if (s.step())
            shape.withoutRowId =
                s.columnText(0).contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
    }
    Statement info =
        prepare("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid");
    info.bindAll(table);
    while (info.step()) {
        TableShape::Column c;
        c.name = info.columnText(0);
        c.notNull = info.columnInt(2) != 0;
        c.primaryKeyPosition = info.columnInt(3);
        // Only a column declared exactly INTEGER can stand for the row id.
        c.integer = info.columnText(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        shape.columns.push_back(c);
    }
    Statement keys = prepare("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(?)");
    keys.bindAll(table);
    while (keys.step()) {
        shape.foreignKeys.push_back({keys.columnText(0), keys.columnText(1), keys.columnText(2)});
    }
    return shape;
}

}  // namespace plj::server
