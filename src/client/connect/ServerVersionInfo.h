#pragma once

#include "protocol/types/ServiceTypes.h"

#include <QString>

#include <optional>

namespace plj::client {

// The version of the server in use, for the information window. Read each time a server has
// been chosen.
class ServerVersionInfo {
public:
    // Reads the version (blocking, with a request slot) unless it was read from address
    // already. A failure is reported ("Serverversion abrufen") and forgets the version.
    static void readFor(const QString& address);
    static std::optional<plj::ws::GenericPljVersion> version();
    // "Server-Version: 2.2.13", or empty when no version is known.
    static QString versionLine();
    // Forgets what was read (a test starts afresh).
    static void reset();
};

}  // namespace plj::client
