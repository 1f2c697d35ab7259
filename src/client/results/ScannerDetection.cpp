/*
 * Runs scanner detection as a small state machine: start clears the list and activates it,
 * handleKey records each device's typing while active, and stop or Esc deactivates it. Each of
 * these steps notifies the handler.
 */
#include "client/results/ScannerDetection.h"

#include <algorithm>

namespace plj::client {

void ScannerDetection::start() {
    active_ = true;
    detected_.clear();
    changed();
}

void ScannerDetection::stop() {
    if (!active_)
        return;
    active_ = false;
    changed();
}

bool ScannerDetection::handleKey(const ScannerKeyEvent& event) {
    if (!active_)
        return false;
    // Key releases are taken but change nothing, and Esc ends detection when pressed.
    if (!event.down)
        return true;
    if (event.keyCode == ScannerKeyEvent::kEscape) {
        stop();
        return true;
    }
    auto it = std::find_if(detected_.begin(), detected_.end(),
                           [&](const Detected& d) { return d.device == event.device; });
    // A device's first press adds it to the list even when the key yields no character. changed
    // fires for every press that is taken.
    if (it == detected_.end())
        it = detected_.insert(detected_.end(), {event.device, QString()});
    const QChar c = ScannerKeyEvent::characterOf(event.keyCode);
    if (!c.isNull())
        it->typed += c;
    changed();
    return true;
}

}  // namespace plj::client
