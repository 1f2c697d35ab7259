#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace plj::client {

// This client's entry in the running-client registry: a local socket in the user's
// instance folder (InstanceDirectory) that answers "caption" with the main window's caption
// and "activate" by bringing the main window to the front. Runs on the user-interface thread.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    using CaptionSource = std::function<QString()>;
    using Activator = std::function<void()>;

    InstanceServer(CaptionSource caption, Activator activate, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts serving in folder (default: the user's instance folder, made when missing)
    // under fileName (default: the name for this process). False when no safe folder exists
    // or the socket cannot be made; the client then runs without being found.
    bool start(const QString& folder = QString(), const QString& fileName = QString());
    void stop();
    // The socket's path while serving, else empty.
    QString socketPath() const;

    // A peer that has not sent its request line within this time is dropped.
    static constexpr int kRequestTimeoutMs = 2000;
    // More peers than this at once are turned away.
    static constexpr int kMaxPeers = 8;

private:
    void acceptPeers();
    void readRequest(QLocalSocket* peer);
    void answer(QLocalSocket* peer, const QByteArray& line);

    CaptionSource caption_;
    Activator activate_;
    std::unique_ptr<QLocalServer> server_;
    int peers_ = 0;
};

}  // namespace plj::client
