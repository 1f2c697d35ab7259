#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "protocol/SoapDispatcher.h"
#include "server/app/ServerOptions.h"
#include "server/session/BrowserSessions.h"
#include "server/session/SessionRegistry.h"

namespace plj::server {

class AccessControl;
class AccessHttp;
class BrowserApi;
class ConnectionPool;
class DiscoveryResponder;
class HttpServer;
class LiveApi;
class LiveNotifier;
class LiveSource;
class SessionSocketEndpoint;
class SoapEndpoint;
class TransactionRegistry;

// The whole server: storage, sessions and transactions, services, HTTP host, discovery.
class ServerApp {
public:
    explicit ServerApp(ServerOptions options);
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    // Opens (and migrates) the database and starts listening. Throws on failure.
    void start();
    // Stops listening, rolls back open transactions, closes the database.
    void stop();

    int port() const;
    int discoveryPort() const;
    // The demo event's id with --seed-demo, else 0.
    int demoEventId() const;
    const plj::ws::SoapDispatcher& dispatcher() const { return dispatcher_; }

private:
    void installServices();
    // Reads (or creates) the access key and logs how the server is guarded.
    void setUpAccess();
    void reapLoop();

    int demoEventId_ = 0;
    ServerOptions options_;
    plj::ws::SoapDispatcher dispatcher_;
    SessionRegistry sessions_;
    BrowserSessions browserSessions_;
    std::unique_ptr<ConnectionPool> pool_;
    std::unique_ptr<TransactionRegistry> transactions_;
    std::unique_ptr<SoapEndpoint> endpoint_;
    // Used by the HTTP host's threads: destroyed after it.
    std::unique_ptr<AccessControl> access_;
    std::unique_ptr<AccessHttp> accessHttp_;
    std::unique_ptr<HttpServer> http_;
    // Called back by the HTTP host until it stopped: destroyed after it.
    std::unique_ptr<SessionSocketEndpoint> sessionSockets_;
    std::unique_ptr<BrowserApi> browserApi_;
    std::unique_ptr<LiveSource> liveSource_;
    std::unique_ptr<LiveNotifier> liveNotifier_;
    std::unique_ptr<LiveApi> liveApi_;
    std::unique_ptr<DiscoveryResponder> discovery_;

    std::thread reaper_;
    std::mutex reaperMutex_;
    std::condition_variable reaperWake_;
    bool stopping_ = false;
};

}  // namespace plj::server
