#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <mutex>

namespace plj::server {

// The browser sessions that gave the right key: random tokens (not the key) handed out as the
// PLJAccess cookie. Kept in memory only, so a restart asks every browser again; the number is
// bounded, the oldest sessions go first.
class AccessCookies {
public:
    static constexpr char kName[] = "PLJAccess";

    explicit AccessCookies(int maxSessions = 1024) : max_(maxSessions) {}

    // A new token for a browser that gave the right key.
    QString issue();
    // Whether a Cookie header carries a token handed out here.
    bool admits(const char* cookieHeader) const;

private:
    int max_;
    mutable std::mutex mutex_;
    quint64 counter_ = 0;
    // Tokens are stored hashed: a lookup's timing tells nothing about a stored token.
    QHash<QByteArray, quint64> issued_;
};

}  // namespace plj::server
