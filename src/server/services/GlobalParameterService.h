#pragma once

namespace plj::server {

class ServiceHost;

// The global parameters of an event, which aggregator parameters refer to by name.
class GlobalParameterService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
