#pragma once

#include "server/storage/Database.h"

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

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

    // Prepared statements are kept per connection and text: parsing the same SQL again on
    // every call cost more than running it. take prepares when none is idle (throws
    // DatabaseError); giveBack resets it for the next use.
    sqlite3_stmt* takeStatement(const char* sql);
    void giveBackStatement(std::string sql, sqlite3_stmt* stmt);

protected:
    void beginEngine(TxMode mode) override;
    void commitEngine() override;
    void rollbackEngine() override;

private:
    static constexpr std::size_t kMaxCachedStatements = 200;

    sqlite3_stmt* cachedOrPrepared(const char* sql);
    // Throws (after drop()) when a read transaction is about to run a statement that writes.
    template <class F>
    void refuseWriteWhenReadOnly(sqlite3_stmt* stmt, F&& drop);

    QString path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::unordered_multimap<std::string, sqlite3_stmt*> idleStatements_;
};

}  // namespace plj::server
