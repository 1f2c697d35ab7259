#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

#include "server/access/AccessCookies.h"
#include "server/access/AddressGuard.h"

namespace plj::server {

// Who may use the server: callers that give the access key, callers on the server's own
// machine (unless told otherwise), and browsers holding a session cookie. The live result
// pages are open to everybody and never come here.
class AccessControl {
public:
    struct Settings {
        bool enabled = true;         // false: --no-access-key, nothing is checked
        bool keyOnLoopback = false;  // loopback callers need the key too
        QString key;                 // normalised
        std::chrono::milliseconds retryDelay{1000};
    };
    enum class Verdict { Allowed, Missing, Wrong, TooManyTries };

    explicit AccessControl(Settings settings);

    bool enabled() const { return settings_.enabled; }
    bool keyOnLoopback() const { return settings_.keyOnLoopback; }
    const QString& key() const { return settings_.key; }

    // Whether a caller from address (civetweb's text form) needs no key.
    bool exempt(const char* address) const;
    // Checks a key given from address (empty: none given), slowed down per address. A missing
    // key is no guess and is answered at once.
    Verdict check(const char* address, const QString& given);
    // exempt() or check().
    Verdict admit(const char* address, const QString& given) {
        return exempt(address) ? Verdict::Allowed : check(address, given);
    }
    // The fault id of a refusal; 0 for Allowed.
    static int faultId(Verdict verdict);
    // 127.0.0.0/8, ::1 and IPv4-mapped 127.x.x.x.
    static bool isLoopback(const char* address);

    AccessCookies& cookies() { return cookies_; }
    // The server stops: checks still waiting for their turn end refused.
    void release() { guard_.release(); }

private:
    Settings settings_;
    AddressGuard guard_;
    AccessCookies cookies_;
};

}  // namespace plj::server
