#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "server/storage/Statement.h"

namespace plj::server {

// One SQLite connection, set up the way every connection of the server must be: WAL,
// foreign keys on, synchronous=FULL (a committed result survives a power loss), and a busy
// time-out below the client's request-slot wait.
class Database {
public:
    static constexpr int kBusyTimeoutMs = 20000;

    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }

    // Runs SQL without results (may hold several statements).
    void exec(const char* sql);
    Statement prepare(const char* sql);
    std::int64_t lastInsertId() const;
    int changes() const;
    // Not inside a transaction (autocommit), so the connection can be reused.
    bool isIdle() const;
    // Makes every write on this connection fail (read-only transactions).
    void setQueryOnly(bool on);

private:
    QString path_;
    sqlite3* db_ = nullptr;
};

}  // namespace plj::server
