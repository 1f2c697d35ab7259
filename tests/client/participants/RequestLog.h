#pragma once

#include "client/participants/AthleteRequestData.h"

#include <QList>
#include <QPair>
#include <QSemaphore>

#include <atomic>
#include <mutex>

namespace plj::client {
class TCommunicationThread;
}

namespace plj::client::test {

// Notes every request the athletes window's command thread runs (inputs as sent, in the order
// the workers start them), then runs the window's own service calls.
class RequestLog {
public:
    void attach(TCommunicationThread* thread);
    void clear();

    int size();
    int loads();
    // The force flags of every request of a kind, in order.
    QList<unsigned> flagsOf(int kind);
    // The ids of the last request of a kind.
    QList<int> idsOf(int kind);
    // (athlete id, force flags) of every removal.
    QList<QPair<int, unsigned>> removals();

    // A load listing this team waits until another load has run, so that its answer comes
    // after that one's.
    void holdLoadOfTeam(int teamId);

private:
    void noteAndRun(const AthleteRequestData& data, const std::function<void()>& run);

    std::mutex lock_;
    QList<AthleteRequestData> entries_;
    std::atomic<int> heldTeam_{0};
    QSemaphore gate_;
};

}  // namespace plj::client::test
