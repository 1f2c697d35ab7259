#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace plj::ws::test {

// A tiny blocking HTTP/1.1 server on 127.0.0.1 and a port of the system's choosing, for the
// transport tests. It serves one request per connection (answering "Connection: close") on its
// own thread, records every request as it arrived and lets the test decide the answer.
class LoopbackHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;  // path as sent
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        bool hasHeader(const QByteArray& name) const;
        // The value of the header (case-insensitive name), or empty.
        QByteArray header(const QByteArray& name) const;
    };
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml; charset=utf-8";
    };
    using Responder = std::function<Response(const Request&)>;

    explicit LoopbackHttpServer(Responder responder);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString& path) const;
    // Every request received so far, in order.
    std::vector<Request> requests() const;

    // A loopback port on which nobody listens (it was free a moment ago).
    static quint16 closedPort();

private:
    void run();
    void serve(int connection);

    Responder responder_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace plj::ws::test
