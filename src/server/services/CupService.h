#pragma once

namespace plj::server {

class ServiceHost;

// Cups: create, change, remove, list; assign events to a cup and take them out again; the
// aggregators and parameters of a cup.
class CupService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
