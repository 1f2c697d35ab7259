/*
 * Keeps the process-wide clock in a function-local static and creates a SystemClock the first time
 * none is installed. setClock swaps in another clock and hands back the previous one.
 */
#include "client/platform/Clock.h"

#include "client/platform/SystemClock.h"

namespace plj::client {

namespace {

std::unique_ptr<Clock>& installed() {
    static std::unique_ptr<Clock> current;
    return current;
}

}  // namespace

Clock::~Clock() = default;

const Clock& clock() {
    // The slot is empty at startup and after setClock(nullptr). Either way a fresh SystemClock is
    // made here, and its scale starts at zero again.
    if (!installed()) {
        installed() = std::make_unique<SystemClock>();
    }
    return *installed();
}

std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> clock) {
    std::unique_ptr<Clock> previous = std::move(installed());
    installed() = std::move(clock);
    return previous;
}

}  // namespace plj::client
