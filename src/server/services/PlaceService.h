#pragma once

namespace plj::server {

class ServiceHost;

// Discipline places: create, change (name, comment, disciplines held there), remove and list,
// and the places at which squads' disciplines can be held.
class PlaceService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
