/*
 * Serves the instance protocol over a local socket. start picks and prepares the folder, removes a
 * stale socket and listens. acceptPeers admits up to kMaxPeers connections, each with a timeout.
 * readRequest gathers bytes in a property of each socket until takeLine yields one request line.
 * answer writes a single reply and disconnects, and peers delete themselves on disconnect, which
 * counts them down again.
 */
#include "client/platform/InstanceServer.h"

#include "core/desktop/InstanceDirectory.h"
#include "core/desktop/InstanceProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace plj::client {

namespace {

// Dynamic property on each peer socket holding the bytes received so far, so no separate map of
// peers is kept.
constexpr const char* kBufferProperty = "plj_request";

}  // namespace

InstanceServer::InstanceServer(CaptionSource caption, Activator activate, QObject* parent)
    : QObject(parent), caption_(std::move(caption)), activate_(std::move(activate)) {}

InstanceServer::~InstanceServer() {
    stop();
}

bool InstanceServer::start(const QString& folder, const QString& fileName) {
    // Restarting closes the old socket first, so at most one is served at a time.
    stop();
    QString dir = folder;
    if (dir.isEmpty()) {
        // An empty result means no usable folder, and start then returns false.
        dir = InstanceDirectory::path(true);
    } else if (!InstanceDirectory::prepare(dir, true)) {
        dir.clear();
    }
    if (dir.isEmpty()) {
        return false;
    }
    const QString path = QDir(dir).filePath(
        fileName.isEmpty() ? InstanceDirectory::socketFileName(QCoreApplication::applicationPid())
                           : fileName);
    // A socket under this process id can only be left over from a process that ended.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    // UserAccessOption restricts the socket to the current user.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        // On failure server_ is reset, so socketPath() answers empty.
        server_.reset();
        return false;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &InstanceServer::acceptPeers);
    return true;
}

void InstanceServer::stop() {
    if (server_ != nullptr) {
        server_->close();  // removes the socket file
        server_.reset();
    }
}

QString InstanceServer::socketPath() const {
    return server_ != nullptr ? server_->fullServerName() : QString();
}

void InstanceServer::acceptPeers() {
    // Takes every connection queued so far, since one newConnection signal can stand for several.
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        if (peers_ >= kMaxPeers) {
            // Over the limit the peer is aborted and deleted without ever being counted.
            peer->abort();
            peer->deleteLater();
            continue;
        }
        ++peers_;
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        // Counts down when the socket object is deleted, which its disconnected signal brings
        // about through deleteLater.
        connect(peer, &QObject::destroyed, this, [this] { --peers_; });
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { readRequest(peer); });
        // The socket is the timer's context, so the timer goes away with the socket and never
        // touches a deleted peer.
        QTimer::singleShot(kRequestTimeoutMs, peer, [peer] { peer->abort(); });
        // Bytes may have arrived before readyRead was connected, so the first read is done here
        // directly.
        readRequest(peer);
    }
}

void InstanceServer::readRequest(QLocalSocket* peer) {
    QByteArray buffer = peer->property(kBufferProperty).toByteArray();
    // Caps the buffer at two bytes past the request limit, so a peer that never sends a line end
    // cannot grow it without bound.
    buffer += peer->read(InstanceProtocol::kMaxRequestBytes + 2 - buffer.size());
    bool tooLong = false;
    const std::optional<QByteArray> line =
        InstanceProtocol::takeLine(buffer, InstanceProtocol::kMaxRequestBytes, tooLong);
    if (tooLong) {
        peer->abort();
        return;
    }
    // No complete line yet: the bytes are kept for the next readyRead.
    if (!line) {
        peer->setProperty(kBufferProperty, buffer);
        return;
    }
    peer->setProperty(kBufferProperty, QVariant());
    // One request per connection; any bytes after the first line are ignored.
    disconnect(peer, &QLocalSocket::readyRead, this, nullptr);
    answer(peer, *line);
}

void InstanceServer::answer(QLocalSocket* peer, const QByteArray& line) {
    if (line == InstanceProtocol::kCaption) {
        peer->write(InstanceProtocol::encodeCaption(caption_ ? caption_() : QString()));
    } else if (line == InstanceProtocol::kActivate) {
        peer->write(InstanceProtocol::encodeLine(InstanceProtocol::kOk));
        if (activate_) {
            // After the answer is on its way, so that the caller does not wait for it.
            QTimer::singleShot(0, this, [this] { activate_(); });
        }
    } else {
        // Any other line gets the unknown reply rather than silence.
        peer->write(InstanceProtocol::encodeLine(InstanceProtocol::kUnknown));
    }
    // Closes once the pending reply is written; the disconnected signal then deletes the socket.
    peer->disconnectFromServer();
}

}  // namespace plj::client
