#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "server/storage/Statement.h"
#include "server/storage/TableShape.h"

namespace plj::server {

class WriterGate;

enum class Engine { Sqlite, Postgres };
// Read transactions see one consistent state and cannot write; write transactions are
// serialised by the writer lock (the server's own gate, and on PostgreSQL also a lock in the
// database that other servers on the same database respect).
enum class TxMode { Read, Write };

// One connection to the server's database, of either engine. Services, stores and the event
// exchange use only this interface; the engine classes hold what differs.
class Database {
public:
    // How long a writer waits for the writer lock; below the client's 35 s request-slot wait.
    static constexpr int kBusyTimeoutMs = 20000;

    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A postgresql:// (or postgres://) connection URI names a PostgreSQL database; anything
    // else is an SQLite file.
    static bool isPostgresTarget(const QString& target);
    // Connects to the target; writers wait on the gate when one is given. Throws DatabaseError.
    static std::unique_ptr<Database> open(const QString& target, WriterGate* writers = nullptr);

    virtual Engine engine() const = 0;
    // The target without secrets, for messages.
    virtual QString displayName() const = 0;

    // Runs SQL without parameters or results (may hold several statements).
    virtual void exec(const char* sql) = 0;
    virtual Statement prepare(const char* sql) = 0;

    // Transactions. rollback() without an open transaction does nothing; after a failed
    // commit the transaction is rolled back and the error thrown.
    void begin(TxMode mode);
    void commit();
    void rollback();
    bool inTransaction() const { return open_; }
    bool isIdle() const { return !open_; }
    // The connection is lost and must not be used again.
    virtual bool isBroken() const { return false; }

    // The tables of the schema (without engine-internal ones) and their shape.
    virtual QStringList tableNames() = 0;
    virtual TableShape describe(const QString& table) = 0;
    // Settings kept in the database itself, applied once the schema is known to be ours.
    virtual void settleAfterMigration() {}

protected:
    explicit Database(WriterGate* writers) : writers_(writers) {}

    virtual void beginEngine(TxMode mode) = 0;
    virtual void commitEngine() = 0;
    virtual void rollbackEngine() = 0;

private:
    void releaseGate();

    WriterGate* writers_;
    bool holdsGate_ = false;
    bool open_ = false;
};

}  // namespace plj::server
