/*
 * A never-destroyed singleton holds the request bookkeeping. Its running-request count, its two
 * shutdown flags and its timings all sit behind csThreadStack_, so workers and the user-interface
 * thread read consistent values. The semaphore and the other two locks are used directly by their
 * callers.
 */
#include "client/backend/TCommState.h"

namespace plj::client {

TCommState& TCommState::instance() {
    // Never destroyed: a worker that outlives the shutdown wait may still give its slot back
    // while the process exits.
    static TCommState* const state = new TCommState;
    return *state;
}

bool TCommState::acquireChannel() {
    return semaphore.tryAcquire(1, timings().channelWait);
}

bool TCommState::registerThread() {
    const std::lock_guard guard(csThreadStack_);
    // The flag is checked under the same lock as the increment, so no request is counted once
    // beginShutdown has returned.
    if (globalShutDown_)
        return false;
    ++threadStackCounter_;
    return true;
}

void TCommState::unregisterThread() {
    const std::lock_guard guard(csThreadStack_);
    --threadStackCounter_;
}

int TCommState::runningRequests() {
    const std::lock_guard guard(csThreadStack_);
    return threadStackCounter_;
}

bool TCommState::deliveryClosed() {
    const std::lock_guard guard(csThreadStack_);
    // Both flags must be set: after beginShutdown alone, results still go through until
    // closeDelivery ends the wait.
    return globalShutDown_ && globalShutDownTimeout_;
}

void TCommState::init() {
    const std::lock_guard guard(csThreadStack_);
    threadStackCounter_ = 0;
    globalShutDown_ = false;
}

void TCommState::beginShutdown() {
    const std::lock_guard guard(csThreadStack_);
    globalShutDown_ = true;
    // Clears the delivery flag, so a new shutdown delivers again until its own closeDelivery.
    globalShutDownTimeout_ = false;
}

void TCommState::closeDelivery() {
    const std::lock_guard guard(csThreadStack_);
    globalShutDownTimeout_ = true;
}

TCommunicationThread::Timings TCommState::timings() {
    const std::lock_guard guard(csThreadStack_);
    return timings_;
}

void TCommState::setTimings(const TCommunicationThread::Timings& timings) {
    const std::lock_guard guard(csThreadStack_);
    timings_ = timings;
}

}  // namespace plj::client
