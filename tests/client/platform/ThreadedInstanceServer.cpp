/*
 * Runs an InstanceServer on a private QThread, so clients that block in the test thread can still
 * reach it. The caption and the activation count live in a shared block captured by the server's
 * callbacks, so they stay valid for as long as the server exists. The caption is guarded by a
 * mutex and the count is atomic.
 */
#include "ThreadedInstanceServer.h"

#include "client/platform/InstanceServer.h"

namespace plj::client::test {

ThreadedInstanceServer::ThreadedInstanceServer(const QString& folder, const QString& socketName,
                                               QString caption)
    : shared_(std::make_shared<Shared>()),
      activations_(shared_->activations),
      thread_(std::make_unique<QThread>()) {
    shared_->caption = std::move(caption);
    thread_->start();
    std::shared_ptr<Shared> shared = shared_;
    auto* server = new InstanceServer(
        [shared] {
            QMutexLocker lock(&shared->mutex);
            return shared->caption;
        },
        [shared] { ++shared->activations; });
    server->moveToThread(thread_.get());
    // The server is deleted by its own thread's event loop once the thread finishes.
    QObject::connect(thread_.get(), &QThread::finished, server, &QObject::deleteLater);
    // BlockingQueuedConnection waits for the start on the server thread, so socket_ is set before
    // the constructor returns. This also keeps the by-reference capture of folder and socketName
    // valid.
    QMetaObject::invokeMethod(
        server,
        [&, server] {
            if (server->start(folder, socketName)) {
                socket_ = server->socketPath();
            }
        },
        Qt::BlockingQueuedConnection);
}

ThreadedInstanceServer::~ThreadedInstanceServer() {
    stop();
}

void ThreadedInstanceServer::setCaption(const QString& caption) {
    QMutexLocker lock(&shared_->mutex);
    shared_->caption = caption;
}

void ThreadedInstanceServer::stop() {
    if (thread_) {
        thread_->quit();
        thread_->wait();
        // Resetting makes a second call, such as the one from the destructor, do nothing.
        thread_.reset();
    }
}

}  // namespace plj::client::test
