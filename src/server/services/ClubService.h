#pragma once

namespace plj::server {

class ServiceHost;

// Clubs (schools): create, change, remove, list, and what each pays.
class ClubService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
