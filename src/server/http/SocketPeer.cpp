/*
 * Sends WebSocket frames on a civetweb connection under one mutex; after closed() clears the
 * connection, every send returns false without calling civetweb.
 */
#include "server/http/SocketPeer.h"

#include <civetweb.h>

namespace plj::server {

bool SocketPeer::sendText(const QByteArray& text) {
    return send(MG_WEBSOCKET_OPCODE_TEXT, text.constData(), size_t(text.size()));
}

bool SocketPeer::sendPong(const char* data, size_t length) {
    return send(MG_WEBSOCKET_OPCODE_PONG, data, length);
}

bool SocketPeer::send(int opcode, const char* data, size_t length) {
    std::lock_guard lock(mutex_);
    if (conn_ == nullptr)
        return false;
    // Success means a positive byte count from the write.
    return mg_websocket_write(conn_, opcode, data, length) > 0;
}

void SocketPeer::closed() {
    std::lock_guard lock(mutex_);
    conn_ = nullptr;
}

}  // namespace plj::server
