#pragma once

namespace plj::server {

class ServiceHost;

// Event export and import: the whole event (or its structure as a template) as an event file,
// and a new event made from such a file.
class ExchangeService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
