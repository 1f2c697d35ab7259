#pragma once

namespace plj::client {

// Shows the main window's panel "Zeitmessungsdaten" while the timing exchange folder is
// polled, following every switch of the polling. A start-up step right before the main window
// shows; true also when either window is missing.
bool linkTimingPanel();

}  // namespace plj::client
