/*
 * Sends test input through the QWindow layer rather than straight to widgets. keyWindow picks each
 * key's target in this order: an open pop-up, then the focus window, then the active window's
 * handle, and otherwise null. showActive should succeed before typing, since every key goes to
 * whichever window holds focus at that moment.
 */
#include "DesktopKeys.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace plj::client::test {

namespace {

QWindow* keyWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup->windowHandle();
    }
    if (QWindow* focus = QGuiApplication::focusWindow()) {
        return focus;
    }
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active->windowHandle() : nullptr;
}

}  // namespace

bool showActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
}

void clickAt(QWidget* widget) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(top, widget->rect().center()));
}

void pressKey(int key, int modifiers) {
    QTest::keyClick(keyWindow(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

void typeText(const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(keyWindow(), c.toLatin1());
    }
}

}  // namespace plj::client::test
