#pragma once

namespace plj::server {

class ServiceHost;

// Clubs (schools): create and list.
class ClubService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
