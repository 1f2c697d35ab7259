/*
 * Hands out random session tokens and recognises them later in a Cookie header. Only SHA-256
 * digests are stored, each mapped to a rising issue counter, all under one mutex.
 */
#include "server/access/AccessCookies.h"

#include <civetweb.h>

#include <QCryptographicHash>

#include "protocol/AccessKey.h"

namespace plj::server {
namespace {

QByteArray digest(const QByteArray& token) {
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

}  // namespace

QString AccessCookies::issue() {
    const QString token = plj::ws::AccessKey::generate();
    std::lock_guard lock(mutex_);
    // At the bound, a linear scan finds the entry with the smallest counter, the earliest issued,
    // and evicts it.
    if (issued_.size() >= max_) {
        auto oldest = issued_.begin();
        for (auto it = issued_.begin(); it != issued_.end(); ++it) {
            if (it.value() < oldest.value())
                oldest = it;
        }
        issued_.erase(oldest);
    }
    issued_.insert(digest(token.toLatin1()), ++counter_);
    return token;
}

bool AccessCookies::admits(const char* cookieHeader) const {
    if (cookieHeader == nullptr)
        return false;
    char value[80];
    const int n = mg_get_cookie(cookieHeader, kName, value, sizeof value);
    // mg_get_cookie returns the value's length, or a negative number when the cookie is missing or
    // longer than the buffer. Any length other than 32 is refused.
    if (n != 32)
        return false;
    const QByteArray hashed = digest(QByteArray(value, n));
    std::lock_guard lock(mutex_);
    return issued_.contains(hashed);
}

}  // namespace plj::server
