/*
 * Keeps up to maxIdle open Database connections for reuse, guarded by a mutex, and opens new ones
 * on demand. Every connection opened here shares the pool's WriterGate.
 */
#include "server/storage/ConnectionPool.h"

#include "server/storage/DatabaseError.h"

namespace plj::server {

ConnectionPool::ConnectionPool(QString target, std::size_t maxIdle)
    : target_(std::move(target)), maxIdle_(maxIdle) {}

std::unique_ptr<Database> ConnectionPool::idleConnection() {
    std::lock_guard lock(mutex_);
    // The most recently released connection is tried first. Broken ones popped here are destroyed
    // when db leaves scope, and the search goes on.
    while (!idle_.empty()) {
        std::unique_ptr<Database> db = std::move(idle_.back());
        idle_.pop_back();
        if (!db->isBroken())
            return db;
    }
    return nullptr;
}

std::unique_ptr<Database> ConnectionPool::acquire() {
    if (auto db = idleConnection())
        return db;
    return Database::open(target_, &writers_);
}

std::unique_ptr<Database> ConnectionPool::begin(TxMode mode) {
    std::unique_ptr<Database> db = idleConnection();
    if (db) {
        try {
            db->begin(mode);
            return db;
        } catch (const DatabaseError& e) {
            // Nothing was done on it yet, so a fresh connection may try again.
            if (e.kind() != DatabaseError::Kind::ConnectionLost) {
                // On any other error the connection goes back through release before the error is
                // rethrown.
                release(std::move(db));
                throw;
            }
        }
    }
    // Reached when there is no idle connection or the pooled one was lost. A failure here
    // propagates with no further retry.
    db = Database::open(target_, &writers_);
    db->begin(mode);
    return db;
}

void ConnectionPool::release(std::unique_ptr<Database> db) {
    // A null, mid-transaction or broken connection is not kept; it is destroyed when db goes out
    // of scope.
    if (!db || db->inTransaction() || db->isBroken())
        return;
    std::lock_guard lock(mutex_);
    // Once maxIdle_ connections are idle, further ones are closed instead of kept.
    if (idle_.size() < maxIdle_)
        idle_.push_back(std::move(db));
}

}  // namespace plj::server
