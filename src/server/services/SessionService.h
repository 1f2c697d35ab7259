#pragma once

namespace plj::server {

class BrowserSessions;
class ServiceHost;

// The operations of the browser hand-over: notifySessionClient, saveSessionInformation,
// getSessionInformation. They touch no stored event data, only the browser sessions.
class SessionService {
public:
    static void install(ServiceHost& host, BrowserSessions& sessions);
};

}  // namespace plj::server
