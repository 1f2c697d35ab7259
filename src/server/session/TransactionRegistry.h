#pragma once

#include <QHash>
#include <QString>
#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

#include "server/session/OpenTransaction.h"
#include "server/storage/ConnectionPool.h"

namespace plj::server {

// The open transactions of all sessions. An abandoned transaction is rolled back once it
// has been idle longer than its idle time: a writing one soon, as it blocks every other writer
// (a client that vanished mid-command must not stop the event's result entry), a read-only
// one later.
class TransactionRegistry {
public:
    TransactionRegistry(ConnectionPool& pool, std::chrono::milliseconds idleTime,
                        std::chrono::milliseconds writeIdleTime)
        : pool_(pool), idleTime_(idleTime), writeIdleTime_(std::min(writeIdleTime, idleTime)) {}
    ~TransactionRegistry();

    // Opens a transaction for the session, writing or read-only.
    std::shared_ptr<OpenTransaction> begin(const QString& sessionId, bool readOnly);
    // The open transaction with this id, or null.
    std::shared_ptr<OpenTransaction> find(const QString& id) const;
    // Ends a transaction whose mutex the caller holds: COMMIT or ROLLBACK, connection back to
    // the pool. Throws DatabaseError when the commit fails (the transaction is then rolled back).
    void finish(const std::shared_ptr<OpenTransaction>& txn, bool commit);
    // Rolls back transactions idle for longer than the idle time; returns how many.
    int reapIdle();
    void rollbackAll();
    std::size_t size() const;
    std::chrono::milliseconds idleTime() const { return idleTime_; }
    std::chrono::milliseconds writeIdleTime() const { return writeIdleTime_; }

private:
    void endLocked(OpenTransaction& txn, bool commit);

    ConnectionPool& pool_;
    std::chrono::milliseconds idleTime_;
    std::chrono::milliseconds writeIdleTime_;
    mutable std::mutex mutex_;
    QHash<QString, std::shared_ptr<OpenTransaction>> open_;
};

}  // namespace plj::server
