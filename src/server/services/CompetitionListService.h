#pragma once

namespace plj::server {

class ServiceHost;

// The automatic side of the competition lists: squads assigned to disciplines, the lock of a
// list against redistribution, and the schedule a list is printed with.
class CompetitionListService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
