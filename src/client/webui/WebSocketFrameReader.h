#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "client/webui/WebSocketFrame.h"

namespace plj::client {

// Cuts the byte stream from the server into frames: 7-, 16- and 64-bit payload lengths,
// masked payloads unmasked, fragmented texts joined into one final frame. A frame or a
// joined text larger than the limit, or a malformed header, ends the stream with an error:
// reading on would only desynchronise it.
class WebSocketFrameReader {
public:
    explicit WebSocketFrameReader(qint64 maxPayload = 1024 * 1024) : maxPayload_(maxPayload) {}

    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next complete frame, or nothing until more bytes arrive (or after an error).
    std::optional<WebSocketFrame> next();

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    std::optional<WebSocketFrame> fail(const QString& text);

    qint64 maxPayload_;
    QByteArray buffer_;
    QString error_;
    // Fragments of a text or binary message until its final frame.
    std::optional<WebSocketFrame> partial_;
};

}  // namespace plj::client
