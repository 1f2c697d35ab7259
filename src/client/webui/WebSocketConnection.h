#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "client/webui/WebSocketFrame.h"
#include "client/webui/WebSocketFrameReader.h"

class QTcpSocket;

namespace plj::client {

// A blocking WebSocket client connection over TCP (RFC 6455): opening handshake, masked
// frames out, frames in. It belongs to the thread that uses it; every call waits at most
// the given time so that the caller can look at its stop flag in between.
class WebSocketConnection {
public:
    explicit WebSocketConnection(qint64 maxFramePayload = 1024 * 1024);
    ~WebSocketConnection();
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    // Connects and upgrades. `keepWaiting` is asked every slice; returning false gives up.
    // On failure returns false with the reason in `error`.
    bool open(const QString& host, int port, const QString& resource,
              const std::function<bool()>& keepWaiting, QString* error);
    bool isOpen() const;
    // The server's access key, sent with the upgrade request of open().
    void setAccessKey(const QString& key) { accessKey_ = key; }

    // Writes one masked frame; false when the connection failed. Throws WebSocketWriteError
    // for a payload the client does not write.
    bool write(TMessageType type, const QByteArray& payload);
    // The next frame, waiting at most waitMs. Nothing on time-out; on a failure also nothing,
    // with failed() set.
    std::optional<WebSocketFrame> read(int waitMs);
    bool failed() const { return !error_.isEmpty(); }
    // The server sent something that is not a readable frame (as opposed to a connection that
    // ended).
    bool protocolError() const { return protocolError_; }
    const QString& error() const { return error_; }

    // Sends a close frame (status 1000) and disconnects; errors are ignored.
    void close();

private:
    std::unique_ptr<QTcpSocket> socket_;
    WebSocketFrameReader reader_;
    QString error_;
    QString accessKey_;
    bool protocolError_ = false;
};

}  // namespace plj::client
