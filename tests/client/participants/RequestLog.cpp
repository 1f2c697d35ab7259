/*
 * Records each athlete request that the window's command thread runs and then runs the window's
 * own command code. attach installs a callback: a request without a worker thread goes straight to
 * AthleteCommands, and any other goes through noteAndRun, which appends its data under the mutex
 * first. The query methods read the entries under the same mutex. holdLoadOfTeam arms a gate: a
 * load filtered to that team waits on the semaphore until another load has run and released it.
 */
#include "RequestLog.h"

#include "client/backend/TCommunicationThread.h"
#include "client/participants/AthleteCommands.h"
#include "client/participants/TAthleteRequest.h"

namespace plj::client::test {

namespace {

// Bound of the wait of a held load (a hang guard, not a timing).
constexpr int kHoldBoundMs = 15000;

}  // namespace

void RequestLog::attach(TCommunicationThread* thread) {
    thread->setCommandCallback([this](plj::ws::HttpTransport* httprio, const TCommRequest* request,
                                      std::unique_ptr<TCommResponse>& response,
                                      TSoapThread* curThread) {
        auto run = [&] { AthleteCommands::execute(httprio, request, response, curThread); };
        if (curThread == nullptr) {
            run();
            return;
        }
        // Every request that comes with a worker thread is taken to be a TAthleteRequest.
        noteAndRun(static_cast<const TAthleteRequest&>(*request).data, run);
    });
}

void RequestLog::noteAndRun(const AthleteRequestData& data, const std::function<void()>& run) {
    {
        const std::lock_guard guard(lock_);
        entries_.append(data);
    }
    // heldTeam_ is read once, so both checks below use the same value.
    const int held = heldTeam_;
    if (data.kind != ark_Load || held == 0)
        return run();
    if (data.teamFilter == held) {
        // The wait is bounded. If no other load releases the gate, the held load runs after
        // kHoldBoundMs anyway, so the test fails instead of hanging.
        gate_.tryAcquire(1, kHoldBoundMs);
        return run();
    }
    // The gate opens even when the call fails.
    struct Open {
        QSemaphore& gate;
        ~Open() { gate.release(); }
    } open{gate_};
    run();
}

void RequestLog::clear() {
    const std::lock_guard guard(lock_);
    entries_.clear();
}

int RequestLog::size() {
    const std::lock_guard guard(lock_);
    return int(entries_.size());
}

int RequestLog::loads() {
    const std::lock_guard guard(lock_);
    int count = 0;
    for (const AthleteRequestData& entry : entries_)
        count += entry.kind == ark_Load ? 1 : 0;
    return count;
}

QList<unsigned> RequestLog::flagsOf(int kind) {
    const std::lock_guard guard(lock_);
    QList<unsigned> flags;
    for (const AthleteRequestData& entry : entries_) {
        if (entry.kind == kind)
            flags.append(entry.forceFlags);
    }
    return flags;
}

QList<int> RequestLog::idsOf(int kind) {
    const std::lock_guard guard(lock_);
    // Searched from the end, so the latest request of that kind wins; the list is empty if there
    // was none.
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        if (entries_[i].kind == kind)
            return entries_[i].ids;
    }
    return {};
}

QList<QPair<int, unsigned>> RequestLog::removals() {
    const std::lock_guard guard(lock_);
    QList<QPair<int, unsigned>> result;
    for (const AthleteRequestData& entry : entries_) {
        if (entry.kind == ark_Remove)
            result.append({entry.athleteId, entry.forceFlags});
    }
    return result;
}

void RequestLog::holdLoadOfTeam(int teamId) {
    heldTeam_ = teamId;
}

}  // namespace plj::client::test
