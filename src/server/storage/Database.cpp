#include "server/storage/Database.h"

#include <sqlite3.h>

#include "server/storage/DatabaseError.h"

namespace plj::server {

Database::Database(const QString& path) : path_(path) {
    const QByteArray file = path.toUtf8();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(file.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db_ != nullptr ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("sqlite3_open");
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(QStringLiteral("Datenbank %1 kann nicht geöffnet werden: %2").arg(path, text), rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

Database::~Database() { sqlite3_close_v2(db_); }

void Database::exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(error != nullptr ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw DatabaseError(text, sqlite3_extended_errcode(db_));
    }
}

Statement Database::prepare(const char* sql) { return Statement(db_, sql); }

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

bool Database::isIdle() const { return sqlite3_get_autocommit(db_) != 0; }

void Database::setQueryOnly(bool on) { exec(on ? "PRAGMA query_only=ON" : "PRAGMA query_only=OFF"); }

}  // namespace plj::server
