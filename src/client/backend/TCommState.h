#pragma once

#include <QSemaphore>
#include <mutex>

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// Process-wide state of the request machinery: the request slots, the locks and the
// registry of running requests. Private to this folder.
class TCommState {
public:
    static constexpr int kChannels = 2;

    static TCommState& instance();

    // The request slots shared by workers and blocking callers.
    QSemaphore semaphore{kChannels};
    // Guards the session header state (every component's session id, transaction ids).
    std::mutex csInterceptor;
    // Guards the request counters of the components.
    std::mutex csAddRequest;

    // Takes a request slot, waiting at most Timings::channelWait; false on time-out.
    bool acquireChannel();

    // Counts a new running request; false once shutdown was requested.
    bool registerThread();
    void unregisterThread();
    int runningRequests();
    // Shutdown was requested and its wait is over: results are no longer delivered.
    bool deliveryClosed();
    void init();
    void beginShutdown();
    void closeDelivery();

    TCommunicationThread::Timings timings();
    void setTimings(const TCommunicationThread::Timings& timings);

private:
    TCommState() = default;

    std::mutex csThreadStack_;  // guards everything below
    int threadStackCounter_ = 0;
    bool globalShutDown_ = false;
    bool globalShutDownTimeout_ = false;
    TCommunicationThread::Timings timings_;
};

}  // namespace plj::client
