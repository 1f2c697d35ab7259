#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <mutex>

namespace plj::server {

// The SOAP sessions: every answer names one; a request without a session, or with one the
// server does not know (any more), gets a new one.
class SessionRegistry {
public:
    using Clock = std::chrono::steady_clock;

    explicit SessionRegistry(std::chrono::seconds lifetime = std::chrono::hours(24))
        : lifetime_(lifetime) {}

    // The session to use for a request that named `requested` (may be empty).
    QString resolve(const QString& requested);
    bool contains(const QString& id) const;
    // Forgets sessions unused for longer than their lifetime.
    void prune();

private:
    std::chrono::seconds lifetime_;
    mutable std::mutex mutex_;
    QHash<QString, Clock::time_point> lastSeen_;
};

}  // namespace plj::server
