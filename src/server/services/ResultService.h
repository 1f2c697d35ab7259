#pragma once

namespace plj::server {

class ServiceHost;

// Results of the disciplines: storing one result (by athlete, team or bib) and reading a
// discipline's result table.
class ResultService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
