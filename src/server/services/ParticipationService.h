#pragma once

namespace plj::server {

class ServiceHost;

// The participant lists of the disciplines: putting an athlete or team into a heat, reading a
// discipline's list.
class ParticipationService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
