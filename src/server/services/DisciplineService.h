#pragma once

namespace plj::server {

class ServiceHost;

// Disciplines: create, list, look up by id or barcode.
class DisciplineService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
