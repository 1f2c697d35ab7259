#pragma once

#include <QByteArray>

namespace plj::server {

// One end of a browser session: the WebSocket of a desktop client or of a browser page.
class SessionPeer {
public:
    virtual ~SessionPeer() = default;
    // Sends one text frame; false when the connection is gone or the write failed.
    virtual bool sendText(const QByteArray& text) = 0;
};

}  // namespace plj::server
