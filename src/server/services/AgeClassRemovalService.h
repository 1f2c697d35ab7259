#pragma once

namespace plj::server {

class ServiceHost;

// Removing age classes.
class AgeClassRemovalService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
