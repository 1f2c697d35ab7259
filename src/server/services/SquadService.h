#pragma once

namespace plj::server {

class ServiceHost;

// Squads: create, change (teams, number, name, age class), remove and list.
class SquadService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
