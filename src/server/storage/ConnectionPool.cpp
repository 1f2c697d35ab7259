#include "server/storage/ConnectionPool.h"

#include "server/storage/DatabaseError.h"

namespace plj::server {

ConnectionPool::ConnectionPool(QString target, std::size_t maxIdle)
    : target_(std::move(target)), maxIdle_(maxIdle) {}

std::unique_ptr<Database> ConnectionPool::idleConnection() {
    std::lock_guard lock(mutex_);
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
    // A writer takes the gate before it takes a connection: writers waiting for the gate hold
    // none, and the one whose turn it is mostly gets the connection the writer before it has
    // just given back, whose page cache is still current (a connection that another one wrote
    // behind reads its pages again).
    bool gate = false;
    if (mode == TxMode::Write) {
        if (!writers_.acquire(writers_.wait()))
            throw Database::writerBusy();
        gate = true;
    }
    std::unique_ptr<Database> db = idleConnection();
    if (db) {
        try {
            db->begin(mode, gate);
            return db;
        } catch (const DatabaseError& e) {
            // The failed begin gave the gate back. Nothing was done on the connection yet,
            // so a fresh one may try again.
            if (e.kind() != DatabaseError::Kind::ConnectionLost) {
                release(std::move(db));
                throw;
            }
        }
        gate = false;
    }
    try {
        db = Database::open(target_, &writers_);
    } catch (...) {
        if (gate)
            writers_.release();
        throw;
    }
    db->begin(mode, gate);
    return db;
}

void ConnectionPool::release(std::unique_ptr<Database> db) {
    if (!db || db->inTransaction() || db->isBroken())
        return;
    std::lock_guard lock(mutex_);
    if (idle_.size() < maxIdle_)
        idle_.push_back(std::move(db));
}

}  // namespace plj::server
