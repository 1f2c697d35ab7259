/*
 * Gives the panel a pressed look from mouse press to release, and runs onClick on release.
 */
#include "client/mainwindow/TTimingPanel.h"

#include <QMouseEvent>

namespace plj::client {

void TTimingPanel::mousePressEvent(QMouseEvent* event) {
    setFrameShadow(QFrame::Sunken);
    event->accept();
}

void TTimingPanel::mouseReleaseEvent(QMouseEvent* event) {
    setFrameShadow(QFrame::Raised);
    // A release outside the panel cancels the click, and an unset onClick is skipped.
    if (rect().contains(event->position().toPoint()) && onClick) {
        onClick();
    }
    event->accept();
}

}  // namespace plj::client
