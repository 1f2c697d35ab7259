#pragma once

namespace plj::server {

class ServiceHost;

// The team rules of the age classes (member count, members per gender, most male and most
// female members) checked for the teams of an event or of given result providers.
class ParticipantCheckService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
