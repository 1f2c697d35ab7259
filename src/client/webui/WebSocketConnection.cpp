/*
 * Drives one blocking WebSocket client over a QTcpSocket that it owns. open() connects and
 * performs the upgrade in 50 ms slices, asking keepWaiting between slices, and passes any bytes
 * behind the answer head to the frame reader. write() sends one masked frame and waits until it
 * has left the socket; read() hands out buffered frames before it waits on the socket. Any failure
 * is kept in error_, which makes failed() true and so isOpen() false, while protocolError_
 * separates unreadable data from a connection that simply ended.
 */
#include "client/webui/WebSocketConnection.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTcpSocket>

#include "client/webui/WebSocketHandshake.h"

namespace plj::client {

namespace {

// Each wait in open() lasts at most this long, so a cancel through keepWaiting is noticed within
// about one slice.
constexpr int kSliceMs = 50;
// The head of the upgrade answer is a few hundred bytes.
constexpr qsizetype kMaxHeadBytes = 16 * 1024;

}  // namespace

WebSocketConnection::WebSocketConnection(qint64 maxFramePayload)
    : socket_(std::make_unique<QTcpSocket>()), reader_(maxFramePayload) {}

WebSocketConnection::~WebSocketConnection() = default;

bool WebSocketConnection::isOpen() const {
    return socket_->state() == QAbstractSocket::ConnectedState && !failed();
}

bool WebSocketConnection::open(const QString& host, int port, const QString& resource,
                               const std::function<bool()>& keepWaiting, QString* error) {
    // Records the reason in error_, which makes failed() true for later calls, and in the caller's
    // string when one is given, aborts the socket and yields false for open() to return.
    auto failWith = [&](const QString& text) {
        error_ = text;
        if (error != nullptr)
            *error = text;
        socket_->abort();
        return false;
    };
    socket_->connectToHost(host, quint16(port));
    // Waits in slices rather than one long wait so keepWaiting can cancel a slow connect; an
    // unconnected state after a slice means the attempt itself failed.
    while (socket_->state() != QAbstractSocket::ConnectedState) {
        if (!keepWaiting())
            return failWith(QStringLiteral("Abgebrochen"));
        if (socket_->waitForConnected(kSliceMs))
            break;
        if (socket_->state() == QAbstractSocket::UnconnectedState)
            return failWith(socket_->errorString());
    }
    const QByteArray key = WebSocketHandshake::makeKey();
    socket_->write(WebSocketHandshake::request(host, port, resource, key, accessKey_));
    QByteArray head;
    for (;;) {
        // The head ends at the first blank line. With 200 bytes of head, the 4-byte separator and
        // 10 bytes of frame data read together, end is 200 and the bytes from 204 on go to the
        // reader.
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end >= 0) {
            reader_.append(head.mid(end + 4));  // frames the server sent right behind its answer
            head.truncate(end);
            break;
        }
        // Keeps a peer that never sends the blank line from growing head without end.
        if (head.size() > kMaxHeadBytes)
            return failWith(QStringLiteral("Invalid upgrade response"));
        if (!keepWaiting())
            return failWith(QStringLiteral("Abgebrochen"));
        // The upgrade request may still be queued in the socket; it is flushed before reading so
        // the server can see it.
        if (socket_->bytesToWrite() > 0)
            socket_->waitForBytesWritten(kSliceMs);
        if (socket_->waitForReadyRead(kSliceMs)) {
            head += socket_->readAll();
        } else if (socket_->state() != QAbstractSocket::ConnectedState) {
            return failWith(socket_->errorString());
        }
    }
    // check() returns an empty string only when the upgrade was accepted.
    const QString refused = WebSocketHandshake::check(head, key);
    if (!refused.isEmpty())
        return failWith(refused);
    return true;
}

bool WebSocketConnection::write(TMessageType type, const QByteArray& payload) {
    // The frame is built before the open check, so a payload over 125 bytes throws
    // WebSocketWriteError even on a closed connection; each frame gets a fresh random mask key.
    const QByteArray frame =
        encodeWebSocketFrame(type, payload, QRandomGenerator::global()->generate());
    if (!isOpen())
        return false;
    if (socket_->write(frame) != frame.size())
        return false;
    // Written as one piece and right away: the listener does not wait for a later flush.
    while (socket_->bytesToWrite() > 0) {
        // Each wait gets up to one second; a stalled send fails the write instead of blocking for
        // good.
        if (!socket_->waitForBytesWritten(1000))
            return false;
    }
    return true;
}

std::optional<WebSocketFrame> WebSocketConnection::read(int waitMs) {
    // Frames already buffered, such as those that came with the upgrade answer, are returned
    // without touching the socket.
    if (auto frame = reader_.next())
        return frame;
    // A reader error is lasting: the reader has dropped its buffer and stays failed, so every
    // later call ends here.
    if (reader_.failed()) {
        error_ = reader_.error();
        protocolError_ = true;
        return std::nullopt;
    }
    if (failed())
        return std::nullopt;
    // Waits only when nothing is unread. A time-out on a still connected socket returns nothing
    // with error_ left empty, so the caller simply tries again.
    if (socket_->bytesAvailable() == 0 && !socket_->waitForReadyRead(waitMs)) {
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            // A closed connection without error text still needs a non-empty reason, because
            // failed() is judged by error_ not being empty.
            error_ = socket_->errorString().isEmpty() ? QStringLiteral("Verbindung beendet")
                                                      : socket_->errorString();
        }
        return std::nullopt;
    }
    // One read may bring several frames or part of one; what is left stays in the reader for later
    // calls.
    reader_.append(socket_->readAll());
    if (auto frame = reader_.next())
        return frame;
    if (reader_.failed()) {
        error_ = reader_.error();
        protocolError_ = true;
    }
    return std::nullopt;
}

void WebSocketConnection::close() {
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        // Status 1000: normal closure.
        write(TMessageType::mt_close, QByteArray("\x03\xe8", 2));
        socket_->disconnectFromHost();
        if (socket_->state() != QAbstractSocket::UnconnectedState)
            socket_->waitForDisconnected(200);
    }
    // Runs in every case, so the socket ends unconnected even when the orderly disconnect did not
    // finish within 200 ms.
    socket_->abort();
}

}  // namespace plj::client
