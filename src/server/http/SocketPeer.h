#pragma once

#include <cstddef>
#include <mutex>

#include "server/session/SessionPeer.h"

struct mg_connection;

namespace plj::server {

// A session peer on a civetweb WebSocket connection. Writes are serialised; once the
// connection closed, sending fails instead of touching it.
class SocketPeer : public SessionPeer {
public:
    explicit SocketPeer(mg_connection* conn) : conn_(conn) {}

    bool sendText(const QByteArray& text) override;
    // Answers a ping with a pong carrying the same payload.
    bool sendPong(const char* data, size_t length);
    void closed();

    // Whether the peer's first text (the session request) has been handled.
    bool attached = false;

private:
    bool send(int opcode, const char* data, size_t length);

    std::mutex mutex_;
    mg_connection* conn_;
};

}  // namespace plj::server
