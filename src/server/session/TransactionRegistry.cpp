/*
 * Tracks the open transactions by id in open_ under mutex_, each holding its own pooled
 * connection. Lock order is the transaction's mutex first, then mutex_: endLocked takes mutex_
 * only briefly, and reapIdle and rollbackAll copy the map before locking each transaction. The
 * finished flag makes a second finish, reap or rollback skip a transaction.
 */
#include "server/session/TransactionRegistry.h"

#include <vector>

#include "server/session/IdGenerator.h"
#include "server/storage/DatabaseError.h"

namespace plj::server {

TransactionRegistry::~TransactionRegistry() {
    rollbackAll();
}

std::shared_ptr<OpenTransaction> TransactionRegistry::begin(const QString& sessionId,
                                                            bool readOnly) {
    auto txn = std::make_shared<OpenTransaction>();
    txn->id = IdGenerator::next();
    txn->sessionId = sessionId;
    txn->readOnly = readOnly;
    // The connection is taken before mutex_ is locked, so the registry lock covers only the
    // insert.
    txn->db = pool_.begin(readOnly ? TxMode::Read : TxMode::Write);
    std::lock_guard lock(mutex_);
    open_.insert(txn->id, txn);
    return txn;
}

std::shared_ptr<OpenTransaction> TransactionRegistry::find(const QString& id) const {
    std::lock_guard lock(mutex_);
    return open_.value(id);
}

void TransactionRegistry::endLocked(OpenTransaction& txn, bool commit) {
    // Set before commit or rollback, so a transaction whose end throws is still never ended twice.
    txn.finished = true;
    {
        std::lock_guard lock(mutex_);
        open_.remove(txn.id);
    }
    // Leaves txn.db null, which dropLostTransaction in DbScope checks before using the connection.
    std::unique_ptr<Database> db = std::move(txn.db);
    if (!db)
        return;
    try {
        if (commit) {
            db->commit();
        } else {
            db->rollback();
        }
    } catch (const DatabaseError&) {
        // The connection goes back only when it is idle and whole; else it is closed.
        pool_.release(std::move(db));
        // Rethrown after the connection is released, so finish reports a failed commit.
        throw;
    }
    pool_.release(std::move(db));
}

void TransactionRegistry::finish(const std::shared_ptr<OpenTransaction>& txn, bool commit) {
    if (txn->finished)
        return;
    endLocked(*txn, commit);
}

int TransactionRegistry::reapIdle() {
    std::vector<std::shared_ptr<OpenTransaction>> candidates;
    {
        std::lock_guard lock(mutex_);
        for (const auto& t : std::as_const(open_))
            candidates.push_back(t);
    }
    int reaped = 0;
    const auto now = OpenTransaction::Clock::now();
    for (const auto& txn : candidates) {
        // A transaction in use is not idle; never wait for it.
        std::unique_lock lock(txn->mutex, std::try_to_lock);
        if (!lock.owns_lock() || txn->finished)
            continue;
        // With a write idle time of 60000 ms, a writing transaction last used 90 s ago is reaped;
        // one used 30 s ago is kept.
        if (txn->lastUsed > now - (txn->readOnly ? idleTime_ : writeIdleTime_))
            continue;
        try {
            endLocked(*txn, false);
        } catch (const DatabaseError&) {
        }
        // Counted even when the rollback threw, as the transaction is already removed and
        // finished.
        ++reaped;
    }
    return reaped;
}

void TransactionRegistry::rollbackAll() {
    std::vector<std::shared_ptr<OpenTransaction>> all;
    {
        std::lock_guard lock(mutex_);
        for (const auto& t : std::as_const(open_))
            all.push_back(t);
    }
    for (const auto& txn : all) {
        // Unlike reapIdle, this waits for a transaction that is in use.
        std::lock_guard lock(txn->mutex);
        if (txn->finished)
            continue;
        try {
            endLocked(*txn, false);
        } catch (const DatabaseError&) {
        }
    }
}

std::size_t TransactionRegistry::size() const {
    std::lock_guard lock(mutex_);
    return std::size_t(open_.size());
}

}  // namespace plj::server
