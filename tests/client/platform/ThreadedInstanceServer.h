#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

namespace plj::client::test {

// A running-client registry entry served from a thread of its own, so that the blocking
// callers of the registry can be tested in the same process.
class ThreadedInstanceServer {
public:
    ThreadedInstanceServer(const QString& folder, const QString& socketName, QString caption);
    ~ThreadedInstanceServer();
    ThreadedInstanceServer(const ThreadedInstanceServer&) = delete;
    ThreadedInstanceServer& operator=(const ThreadedInstanceServer&) = delete;

    bool started() const { return !socket_.isEmpty(); }
    QString socketPath() const { return socket_; }
    void setCaption(const QString& caption);
    int activations() const { return activations_; }
    // Ends serving; the socket file goes with it.
    void stop();

private:
    struct Shared {
        QMutex mutex;
        QString caption;
        std::atomic<int> activations{0};
    };
    std::shared_ptr<Shared> shared_;
    std::atomic<int>& activations_;
    std::unique_ptr<QThread> thread_;
    QString socket_;
};

}  // namespace plj::client::test
