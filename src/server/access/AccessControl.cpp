/*
 * Decides admission for each caller. exempt() lets everyone pass while checking is off and, unless
 * keyOnLoopback is set, lets every loopback address pass. check() runs the key comparison through
 * AddressGuard, which paces attempts per address, and faultId() maps a refusal to a FaultCatalog
 * id. guard_ is built from settings_.retryDelay, so settings_ must stay declared before guard_.
 */
#include "server/access/AccessControl.h"

#include <arpa/inet.h>

#include <QLoggingCategory>

#include "protocol/AccessKey.h"
#include "server/services/FaultCatalog.h"

Q_LOGGING_CATEGORY(lcAccess, "plj.server.access")

namespace plj::server {

AccessControl::AccessControl(Settings settings)
    : settings_(std::move(settings)), guard_(AddressGuard::Limits{settings_.retryDelay}) {}

bool AccessControl::isLoopback(const char* address) {
    if (address == nullptr)
        return false;
    in_addr v4{};
    if (inet_pton(AF_INET, address, &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address, &v6) != 1)
        return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6))
        return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

bool AccessControl::exempt(const char* address) const {
    return !settings_.enabled || (!settings_.keyOnLoopback && isLoopback(address));
}

AccessControl::Verdict AccessControl::check(const char* address, const QString& given) {
    if (!settings_.enabled)
        return Verdict::Allowed;
    if (given.isEmpty())
        return Verdict::Missing;
    const QByteArray from(address != nullptr ? address : "");
    switch (guard_.check(from, [&] { return plj::ws::AccessKey::matches(given, settings_.key); })) {
        case AddressGuard::Outcome::Right:
            return Verdict::Allowed;
        case AddressGuard::Outcome::Wrong:
            return Verdict::Wrong;
        case AddressGuard::Outcome::Refused:
            break;
    }
    // Refused falls through to here.
    return Verdict::TooManyTries;
}

int AccessControl::faultId(Verdict verdict) {
    switch (verdict) {
        case Verdict::Allowed:
            return 0;
        case Verdict::Missing:
            return FaultCatalog::AccessKeyRequired;
        case Verdict::Wrong:
            return FaultCatalog::AccessKeyWrong;
        case Verdict::TooManyTries:
            break;
    }
    return FaultCatalog::AccessKeyTooManyTries;
}

}  // namespace plj::server
