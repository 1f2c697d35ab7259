#pragma once

namespace plj::server {

class ServiceHost;

// Age classes: create, change, list, look up by id or barcode.
class AgeClassService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
