#include "server/storage/ConnectionPool.h"

namespace plj::server {

ConnectionPool::ConnectionPool(QString path, std::size_t maxIdle) : path_(std::move(path)), maxIdle_(maxIdle) {}

std::unique_ptr<Database> ConnectionPool::acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Database> db = std::move(idle_.back());
            idle_.pop_back();
            return db;
        }
    }
    return std::make_unique<Database>(path_);
}

void ConnectionPool::release(std::unique_ptr<Database> db) {
    if (!db || !db->isIdle()) return;
    std::lock_guard lock(mutex_);
    if (idle_.size() < maxIdle_) idle_.push_back(std::move(db));
}

}  // namespace plj::server
