#pragma once

#include "server/storage/Database.h"

struct pg_conn;
struct pg_result;

namespace plj::server {

class DatabaseError;

// The central engine: a PostgreSQL database reached through libpq with a connection URI.
// Passwords come from libpq's own sources (PGPASSFILE, ~/.pgpass, PGPASSWORD), never from
// the command line. Writing transactions run at READ COMMITTED under a transaction-scoped
// advisory lock, so writers are serialised as on SQLite (also across several servers on one
// database) and never see serialization failures; read transactions are REPEATABLE READ READ
// ONLY, one consistent state.
class PostgresDatabase final : public Database {
public:
    // Any key of the writer lock will do, as long as every server uses the same one.
    static constexpr long long kWriterLockKey = 0x504c4a5752;

    PostgresDatabase(const QString& uri, WriterGate* writers);
    ~PostgresDatabase() override;

    Engine engine() const override { return Engine::Postgres; }
    QString displayName() const override { return display_; }
    void exec(const char* sql) override;
    Statement prepare(const char* sql) override;
    bool isBroken() const override;
    QStringList tableNames() override;
    TableShape describe(const QString& table) override;

    // The password given inside a connection URI, if any (checked before connecting).
    static bool uriHasPassword(const QString& uri);
    // The URI with a password, if any, left out.
    static QString withoutPassword(const QString& uri);

    // For statements: turn a failed result into an error (and notice a lost connection).
    DatabaseError failure(const pg_result* result);
    pg_conn* connection() const { return conn_; }

protected:
    void beginEngine(TxMode mode) override;
    void commitEngine() override;
    void rollbackEngine() override;

private:
    QString display_;
    pg_conn* conn_ = nullptr;
    bool broken_ = false;
};

}  // namespace plj::server
