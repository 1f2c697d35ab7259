#pragma once

namespace plj::server {

class ServiceHost;

// Events: list, create, change, remove; the start fee per athlete.
class CompetitionService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
