#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

// Runs the event loop until the condition holds; false when it still does not after a
// generous bound (a hang guard, not a speed requirement). Objects let go with deleteLater
// go meanwhile, as in the program's own event loop.
template <class Condition>
bool waitFor(Condition condition, int boundMs = 10000) {
    const QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
