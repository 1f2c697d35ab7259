#pragma once

namespace plj::server {

class ServiceHost;

// Texts stored by the client per key and object id.
class UiInfoService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
