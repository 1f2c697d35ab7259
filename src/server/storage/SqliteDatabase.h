#pragma once

#include "server/storage/Database.h"

struct sqlite3;

namespace plj::server {

class DatabaseError;

// The embedded engine: one SQLite file. Every connection has foreign keys on,
// synchronous=FULL (a committed result survives a power loss) and a busy time-out as a last
// resort for other processes on the file; writers of this server wait on its gate instead.
class SqliteDatabase final : public Database {
public:
    SqliteDatabase(const QString& path, WriterGate* writers);
    ~SqliteDatabase() override;

    Engine engine() const override { return Engine::Sqlite; }
    QString displayName() const override { return path_; }
    void exec(const char* sql) override;
    Statement prepare(const char* sql) override;
    QStringList tableNames() override;
    TableShape describe(const QString& table) override;
    // WAL is a property of the file: set once the file is known to be ours.
    void settleAfterMigration() override;

    // Turns an SQLite result code into the error of the storage layer.
    static DatabaseError error(sqlite3* db, int rc);

protected:
    void beginEngine(TxMode mode) override;
    void commitEngine() override;
    void rollbackEngine() override;

private:
    QString path_;
    sqlite3* db_ = nullptr;
    bool queryOnly_ = false;
};

}  // namespace plj::server
