#pragma once

#include "protocol/types/ServiceTypes.h"

namespace plj::server {

class ServiceHost;

// The server's version, its verdict on a client version, the languages and exception texts.
class ProgramInfoService {
public:
    static constexpr plj::ws::GenericPljVersion kVersion{2, 2, 13};

    // reported: the version to report (normally kVersion; tests of the client's check change it);
    // answer: the verdict for every client version instead of compatibility() (tests).
    static void install(ServiceHost& host, plj::ws::GenericPljVersion reported = kVersion,
                        std::optional<plj::ws::CompatibilityInformation> answer = std::nullopt);
    static plj::ws::CompatibilityInformation compatibility(
        const std::optional<plj::ws::GenericPljVersion>& client);
};

}  // namespace plj::server
