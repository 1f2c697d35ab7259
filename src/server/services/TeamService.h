#pragma once

namespace plj::server {

class ServiceHost;

// Teams: create, change, remove, list with the filters of the team window, look up by id or
// barcode.
class TeamService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
