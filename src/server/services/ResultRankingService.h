#pragma once

namespace plj::server {

class ServiceHost;

// Finish orders captured by bib (the ranking of one attempt and shifting it), results that
// several bibs of one participant make ambiguous, and the participants still without results.
class ResultRankingService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
