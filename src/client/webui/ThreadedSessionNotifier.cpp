/*
 * Runs each session notification on a worker thread of its own and hands the response back to the
 * thread that owns this object. notify() reads the UI store address and an access ticket on the
 * calling thread, then starts a worker that calls notifySessionClient through a Curl transport
 * carrying that ticket. An exception becomes the response's error text. The result is posted back
 * with a queued call only while this object still exists, and the destructor waits for every
 * worker still held.
 */
#include "client/webui/ThreadedSessionNotifier.h"

#include <QPointer>
#include <QThread>

#include "client/backend/AccessKeyGate.h"
#include "protocol/CurlTransport.h"
#include "protocol/UiStorePortType.h"

namespace plj::client {

ThreadedSessionNotifier::ThreadedSessionNotifier(std::function<QString()> uiStoreUrl,
                                                 QObject* parent)
    : QObject(parent), uiStoreUrl_(std::move(uiStoreUrl)) {}

ThreadedSessionNotifier::~ThreadedSessionNotifier() {
    // A QThread must not be destroyed while it runs, so each held worker is waited for before
    // workers_ releases it.
    for (const auto& worker : workers_)
        worker->wait();
}

void ThreadedSessionNotifier::notify(const TNotifyClientRequest& request, Finished finished) {
    // Finished workers are dropped here, on the owning thread.
    std::erase_if(workers_, [](const std::unique_ptr<QThread>& w) { return w->isFinished(); });
    // Address and ticket are read here, on the owning thread, and captured by value for the
    // worker.
    const QString url = uiStoreUrl_();
    const AccessKeyGate::Ticket access = AccessKeyGate::instance().ticket(url);
    // The QPointer reads as null once this object is gone, so the worker then posts nothing.
    QPointer<ThreadedSessionNotifier> self(this);
    std::unique_ptr<QThread> worker(
        QThread::create([request, url, access, self, finished = std::move(finished)] {
            // The answer is filled on success, the error text on an exception; the request travels
            // back with either.
            TNotifyClientResponse response{request, std::nullopt, {}};
            try {
                plj::ws::CurlTransport transport(plj::ws::WriteMode::OmitEmpty);
                AccessKeyGate::attach(transport, access);
                response.answer =
                    plj::ws::GetUiStorePortType(false, url, &transport)
                        ->notifySessionClient(request.sessionId, plj::ws::clientType::WEB_UI,
                                              request.path, request.contextId);
            } catch (const std::exception& e) {
                response.error = QString::fromUtf8(e.what());
            }
            // Queued, so finished runs on the thread of this object, not on the worker.
            if (self)
                QMetaObject::invokeMethod(
                    self, [finished, response] { finished(response); }, Qt::QueuedConnection);
        }));
    worker->start();
    workers_.push_back(std::move(worker));
}

}  // namespace plj::client
