#pragma once

namespace plj::server {

class ServiceHost;

// Result aggregators: the template catalogue, creating, changing, connecting and removing
// instances, and the trees they form above the disciplines.
class AggregatorService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
