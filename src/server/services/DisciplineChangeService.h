#pragma once

namespace plj::server {

class ServiceHost;

// Changing and removing disciplines, with the warnings the discipline window answers with a
// force flag.
class DisciplineChangeService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
