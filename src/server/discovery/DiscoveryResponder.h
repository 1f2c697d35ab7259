#pragma once

#include <QString>
#include <atomic>
#include <thread>

namespace plj::server {

// Answers "PelloraRorare_Server_Discovery" datagrams with
// "PelloraRorare_Server_Hello:http#<http port>" sent to the reply port of the sender.
class DiscoveryResponder {
public:
    static constexpr int kDefaultPort = 10802;
    static constexpr int kDefaultReplyPort = 10803;

    DiscoveryResponder(QString host, int port, int replyPort, int httpPort);
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // Binds the UDP port and starts answering; throws std::runtime_error when it cannot bind.
    void start();
    void stop();
    int port() const { return boundPort_; }

private:
    void run();

    QString host_;
    int port_;
    int replyPort_;
    int httpPort_;
    int boundPort_ = 0;
    int socket_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace plj::server
