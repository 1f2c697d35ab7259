/*
 * Keeps the last-use time of each SOAP session id under one mutex: resolve refreshes a known id or
 * mints a new one, and prune drops stale ids.
 */
#include "server/session/SessionRegistry.h"

#include "server/session/IdGenerator.h"

namespace plj::server {

QString SessionRegistry::resolve(const QString& requested) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // An empty or unknown id is never registered as given; the caller gets a fresh id instead.
    if (!requested.isEmpty()) {
        auto it = lastSeen_.find(requested);
        if (it != lastSeen_.end()) {
            it.value() = now;
            return requested;
        }
    }
    QString id = IdGenerator::next();
    lastSeen_.insert(id, now);
    return id;
}

bool SessionRegistry::contains(const QString& id) const {
    std::lock_guard lock(mutex_);
    return lastSeen_.contains(id);
}

void SessionRegistry::prune() {
    std::lock_guard lock(mutex_);
    const auto limit = Clock::now() - lifetime_;
    for (auto it = lastSeen_.begin(); it != lastSeen_.end();) {
        it = it.value() < limit ? lastSeen_.erase(it) : std::next(it);
    }
}

}  // namespace plj::server
