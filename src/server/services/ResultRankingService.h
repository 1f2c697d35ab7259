#pragma once

namespace plj::server {

class ServiceHost;

// Finish orders captured by bib (the ranking of one attempt and shifting it) and results that
// several bibs of one participant make ambiguous.
class ResultRankingService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
