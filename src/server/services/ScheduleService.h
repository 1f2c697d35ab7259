#pragma once

namespace plj::server {

class ServiceHost;

// The schedule: squads' start times at disciplines' places.
class ScheduleService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
