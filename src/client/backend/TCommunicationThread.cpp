/*
 * Implements a form's gateway to the server. AddRequest counts the request in TCommState, numbers
 * it and hands it to TSoapThread::start, together with copies of the handlers, the transport
 * factory and the shared session state; start runs it on a detached thread. The static members
 * forward to the single TCommState, which holds the request slots shared with blocking callers,
 * the running count and the shutdown flags. Results come back through the event loop of the thread
 * that added the request, and ReqShutDown pumps that loop while it waits.
 */
#include "client/backend/TCommunicationThread.h"

#include <QCoreApplication>
#include <thread>

#include "client/backend/TCommState.h"
#include "client/backend/TSoapThread.h"
#include "protocol/CurlTransport.h"
#include "protocol/SoapError.h"

namespace plj::client {

namespace {

const QString kTimeoutText = QStringLiteral("Timeout im Client bei Serveranfrage.");

}  // namespace

TCommunicationThread::TCommunicationThread(QObject* owner)
    : QObject(owner), shared_(std::make_shared<Shared>()), transportFactory_([] {
          return std::make_unique<plj::ws::CurlTransport>(plj::ws::WriteMode::OmitEmpty);
      }) {}

// Workers still running keep the shared session state alive and deliver nothing once the
// component is gone.
TCommunicationThread::~TCommunicationThread() = default;

void TCommunicationThread::setCommandCallback(TCommandEvent handler) {
    commandCallback_ = std::move(handler);
}

const TCommandEvent& TCommunicationThread::commandCallback() const {
    return commandCallback_;
}

void TCommunicationThread::setOnFinished(TThreadFinishedEvent handler) {
    onFinished_ = std::move(handler);
}

const TThreadFinishedEvent& TCommunicationThread::OnFinished() const {
    return onFinished_;
}

void TCommunicationThread::setTransportFactory(TTransportFactory factory) {
    transportFactory_ = std::move(factory);
}

quint32 TCommunicationThread::AddRequest(std::unique_ptr<TCommRequest> request,
                                         TTransactionMode mode) {
    TCommState& state = TCommState::instance();
    // Refused once shutdown has begun; the request has already moved into this parameter.
    if (!state.registerThread()) {
        return 0;  // the request is freed on return
    }

    quint32 requestId = 0;
    {
        const std::lock_guard guard(state.csAddRequest);
        // idCounter_ starts at 1 and is incremented before use, so the first id is 2 and the 0
        // that means refusal is not handed out.
        requestId = ++idCounter_;
    }
    TSoapThread::Setup setup;
    setup.shared = shared_;
    setup.owner = this;
    setup.request = std::move(request);
    setup.mode = mode;
    setup.requestId = requestId;
    // The handlers and the factory are copied here, so setting new ones later changes only
    // requests added after that.
    setup.command = commandCallback_;
    setup.onFinished = onFinished_;
    setup.transportFactory = transportFactory_;
    try {
        TSoapThread::start(std::move(setup));
    } catch (...) {
        state.unregisterThread();
        throw;
    }
    return requestId;
}

QString TCommunicationThread::SessionId() const {
    // This is the lock the workers' header hooks hold while they write this id.
    const std::lock_guard guard(TCommState::instance().csInterceptor);
    return shared_->sessionId;
}

void TCommunicationThread::setSessionId(const QString& id) {
    const std::lock_guard guard(TCommState::instance().csInterceptor);
    shared_->sessionId = id;
}

void TCommunicationThread::AquireChannel() {
    if (!TCommState::instance().acquireChannel()) {
        throw plj::ws::SoapError(kTimeoutText);
    }
}

void TCommunicationThread::ReleaseChannel() {
    TCommState::instance().semaphore.release();
}

void TCommunicationThread::InitComm() {
    TCommState::instance().init();
}

void TCommunicationThread::ReqShutDown() {
    TCommState& state = TCommState::instance();
    state.beginShutdown();
    // Nothing running: every request was delivered and none can start any more, so there is
    // nothing to wait or settle for (the program's end must not sleep for nothing).
    if (state.runningRequests() == 0) {
        state.closeDelivery();
        QCoreApplication::processEvents();
        return;
    }
    const Timings t = state.timings();
    // Finished workers deliver through the event loop of this thread.
    for (int i = 0; i < t.shutdownPolls && state.runningRequests() > 0; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(t.shutdownPoll);
    }
    // From here on results are dropped. The two settle pauses around one more event pass let
    // deliveries already posted run, freeing their response and context without calling the form.
    state.closeDelivery();
    std::this_thread::sleep_for(t.shutdownSettle);
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(t.shutdownSettle);
}

void TCommunicationThread::setTimings(const Timings& timings) {
    TCommState::instance().setTimings(timings);
}

TCommunicationThread::Timings TCommunicationThread::timings() {
    return TCommState::instance().timings();
}

int TCommunicationThread::RunningRequests() {
    return TCommState::instance().runningRequests();
}

int TCommunicationThread::AvailableChannels() {
    return TCommState::instance().semaphore.available();
}

}  // namespace plj::client
