#pragma once

namespace plj::server {

class ServiceHost;

// The PDF merge tool.
class ToolingService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
