/*
 * Shows a registered window application-modal and calls back when it closes, without blocking the
 * caller. show attaches a watcher to the window, and the watcher's event filter acts on the
 * window's first Hide event. It removes itself, turns modality off, schedules its own deletion and
 * then runs the callback once.
 */
#include "client/participants/ModalChoice.h"

#include <QEvent>
#include <QPointer>

#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRegistry.h"

namespace plj::client {

ModalChoice::ModalChoice(QObject* context, std::function<void()> closed)
    : QObject(context), closed_(std::move(closed)) {}

bool ModalChoice::show(WindowRole role, QObject* context, std::function<void()> closed) {
    WindowRegistry& windows = WindowRegistry::instance();
    TPLJForm* form = windows.form(role);
    if (form == nullptr)
        return false;
    auto* watcher = new ModalChoice(context, std::move(closed));
    form->installEventFilter(watcher);
    form->setWindowModality(Qt::ApplicationModal);
    windows.show(role);
    return true;
}

bool ModalChoice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) {
        auto* form = static_cast<QWidget*>(watched);
        // The watcher is unhooked and the modality reset before the callback runs, so code in the
        // callback sees an ordinary window and a second hide does nothing.
        form->removeEventFilter(this);
        form->setWindowModality(Qt::NonModal);
        // The callback is moved out before deleteLater so it stays alive in this frame.
        const std::function<void()> closed = std::move(closed_);
        deleteLater();
        if (closed)
            closed();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plj::client
