/*
 * Gives tests access to the installed test doubles. testClock casts the global clock down and
 * throws if it is not a ManualClock. RecordingShellOpener::install hands a new opener to the
 * global seam and returns a pointer to it.
 */
#include "ManualClock.h"
#include "RecordingShellOpener.h"

#include <stdexcept>

namespace plj::client::test {

ManualClock& testClock() {
    auto* manual = dynamic_cast<ManualClock*>(const_cast<Clock*>(&clock()));
    if (manual == nullptr) {
        throw std::logic_error("the test main installs a ManualClock");
    }
    return *manual;
}

RecordingShellOpener* RecordingShellOpener::install() {
    auto opener = std::make_unique<RecordingShellOpener>();
    RecordingShellOpener* raw = opener.get();
    setShellOpener(std::move(opener));
    return raw;
}

}  // namespace plj::client::test
