#pragma once

namespace plj::server {

class ServiceHost;

// Aggregator collections of an event: the certificate and result compilations with their
// sort order.
class CollectionService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
