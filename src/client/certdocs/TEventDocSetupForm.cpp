/*
 * The shared base of the event-linked set-up windows. A window is prepared either by
 * showEventDocSetup for a given event or, when shown another way, by formShown for the open event.
 * prepared_ carries word between these two, so the second preparation does not overwrite the
 * first. Status reports go on unchanged to the IEventDocSetup callback.
 */
#include "client/certdocs/TEventDocSetupForm.h"

#include "client/shell/CurrentCompetition.h"

namespace plj::client {

TEventDocSetupForm::TEventDocSetupForm(const DocSetupKind& kind, QWidget* parent)
    : TMergeDocSetupForm(kind, parent) {
    setWindowModality(Qt::ApplicationModal);
}

TEventDocSetupForm::~TEventDocSetupForm() = default;

void TEventDocSetupForm::setEventDocStatusCallback(IEventDocSetup::StatusCallback callback) {
    eventStatus_ = std::move(callback);
}

void TEventDocSetupForm::prepareFor(const QString& eventName, int eventId) {
    resetChoices();
    // Example: a kind titled T and the event "X" give the group title 'T für "X"'. The window
    // title is T itself.
    prepare(kind().windowTitle, QStringLiteral("%1 für \"%2\"").arg(kind().windowTitle, eventName),
            eventName, eventId);
}

void TEventDocSetupForm::showEventDocSetup(const QString& eventName, int eventId) {
    prepareFor(eventName, eventId);
    // Showing a hidden window runs formShown, which must not take the open event instead.
    prepared_ = !isVisible() || isMinimized();
    show();
}

void TEventDocSetupForm::formShown() {
    // The base's handling runs first in both cases. Only the preparation below depends on
    // prepared_.
    TMergeDocSetupForm::formShown();
    if (prepared_) {
        prepared_ = false;
        return;
    }
    // Opened through the window registry: for the open event, with its stored kind.
    const int event = CurrentCompetition::instance().id();
    prepareFor(CurrentCompetition::instance().name(), event);
    // ID 0 means no open event, so the window is prepared but no stored path is requested.
    if (event != 0)
        getPath(event);
}

void TEventDocSetupForm::loadEventDocPath(int eventId) {
    getPath(eventId);
}

void TEventDocSetupForm::removeEventDocPath(int eventId) {
    removePath(eventId);
}

void TEventDocSetupForm::statusReported(int status, const QString& path, const QString& type,
                                        int ownerId) {
    if (eventStatus_)
        eventStatus_(status, path, type, ownerId);
}

}  // namespace plj::client
