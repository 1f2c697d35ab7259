#pragma once

// Input as the display delivers it: through the window system layer, where modal windows
// block and open pop-ups take the keys, rather than straight to a widget.

#include "XvfbServer.h"

#include <QPoint>
#include <QString>

class QWidget;

namespace plj::client::test {

// Skips the running test unless the application runs on the Xvfb display.
#define PLJ_REQUIRE_X_DISPLAY()                                                     \
    do {                                                                            \
        if (!::plj::client::test::onXDisplay())                                     \
            GTEST_SKIP() << "no X display: Xvfb could not be started for this run"; \
    } while (false)

// Shows window and waits until the display made it the active window.
bool showActive(QWidget* window);
// A left click at the centre of widget, delivered to its top-level window.
void clickAt(QWidget* widget);
// A key (with modifiers) to the window that has the keyboard focus.
void pressKey(int key, int modifiers = 0);
// Typed text, one key per character, to the window that has the keyboard focus.
void typeText(const QString& text);

}  // namespace plj::client::test
