#pragma once

#include <QString>

namespace plj::launcher {

// How the launcher tells the user something: a plain message box on a desktop; on stderr
// when there is no display (QT_QPA_PLATFORM=offscreen, or neither DISPLAY nor
// WAYLAND_DISPLAY set), so that a script never hangs on a box nobody sees.
class LauncherMessenger {
public:
    static bool headless();

    explicit LauncherMessenger(bool headless) : headless_(headless) {}

    void show(const QString& text) const;
    // Puts text on the clipboard (only with a display).
    void toClipboard(const QString& text) const;

private:
    bool headless_;
};

}  // namespace plj::launcher
