#pragma once

namespace plj::server {

class ServiceHost;

// The checks the organisers run over the providers behind a result list before printing:
// athletes without a valid single result, participants still lacking results, gaps in captured
// finish orders, and all of them (with ambiguous bib results) in one list.
class ResultCheckService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
