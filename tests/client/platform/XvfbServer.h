#pragma once

#include <sys/types.h>

namespace plj::client::test {

// A private X server (Xvfb) for one test run: desktop tests that depend on what only a real
// display does (pop-up windows, modal blocking, window activation) run on it instead of the
// offscreen platform. Ended with the object, which must outlive the application.
class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    // Starts Xvfb on a free display and points DISPLAY and QT_QPA_PLATFORM at it; false,
    // with nothing changed, when it cannot be started.
    bool start();

private:
    void stop();

    pid_t pid_ = -1;
};

// Whether the application runs on a real X display (else the desktop tests skip).
bool onXDisplay();

}  // namespace plj::client::test
