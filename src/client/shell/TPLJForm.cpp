/*
 * Common base for windows. It tracks unsaved changes by part name, asks before a close or reload
 * would drop them, tracks popup menus and stores the window placement after the user moves or
 * resizes it. Dirty parts form a list without duplicates. DoItemChangeCheck asks checkItemChanged
 * for a part and updates the list, notifying dirtyDataChangeCallback only when the state flips.
 * After a "yes", showDirtyDataMessage asks nothing more for DOUBLE_CHECK_TIMEOUT_MS, so a chain of
 * checks prompts only once.
 */
#include "client/shell/TPLJForm.h"

#include "client/platform/Clock.h"
#include "client/platform/Prompter.h"
#include "client/shell/TPositionStoreAdapter.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTimer>

namespace plj::client {

namespace {

// A move or resize by the user arrives as a stream of events; the placement is stored once
// the stream has paused this long.
constexpr int kPlacementSettleMs = 400;

}  // namespace

TPLJForm::TPLJForm(QWidget* parent)
    : TLanguageForm(parent),
      closeMessage(QStringLiteral(
          "Es sind noch ungespeicherte Änderungen vorhanden. Beim Fortsetzen gehen ungespeicherte "
          "Änderungen ggf. verloren. Fenster schließen?")),
      reloadMessage(QStringLiteral(
          "Es sind noch ungespeicherte Änderungen vorhanden und ein Neuladen wurde angefordert. "
          "Beim Fortsetzen gehen ungespeicherte Änderungen ggf. verloren. Daten neu laden?")),
      checkMessage(QStringLiteral(
          "Es sind noch ungespeicherte Änderungen vorhanden und ein Neuladen eines Eintrags wurde "
          "angefordert. Beim Fortsetzen gehen ungespeicherte Änderungen ggf. verloren. Daten neu "
          "laden?")),
      placementTimer_(new QTimer(this)) {
    placementTimer_->setSingleShot(true);
    placementTimer_->setInterval(kPlacementSettleMs);
    // Without a current position store, nothing is saved.
    connect(placementTimer_, &QTimer::timeout, this, [this] {
        if (TPositionStoreAdapter* store = TPositionStoreAdapter::current()) {
            store->storeWindowPosition(this);
        }
    });
}

TPLJForm::~TPLJForm() = default;

void TPLJForm::show() {
    if (isMinimized()) {
        showNormal();
        // A restored window also gets formShown here.
        formShown();
    } else {
        QWidget::show();
    }
    raise();
    activateWindow();
}

bool TPLJForm::checkItemChanged(const QString&) {
    return false;
}

void TPLJForm::dirtyDataChangeCallback(bool, const QString&) {}

void TPLJForm::unload() {}

void TPLJForm::formShown() {}

void TPLJForm::onPopupMenuLeave() {
    resetPopupOpen();
}

bool TPLJForm::reloadFormData(bool checkDirty) {
    // The return is false when the user declines. Without checkDirty, dirty parts are dropped
    // unasked.
    if (checkDirty && hasOverallDirtyData()) {
        if (showDirtyDataMessage(QString(), reloadMessage)) {
            return false;
        }
    }
    clearAllDirtyData();
    reloadData();
    return true;
}

void TPLJForm::DoItemChangeCheck(const QString& part) {
    const bool changed = checkItemChanged(part);
    // The callback fires only when the state flips: a clean part reported as changed gives
    // callback(true, part).
    if (changed != hasDirtyData(part)) {
        dirtyDataChangeCallback(changed, part);
    }
    if (changed) {
        setDirtyData(part);
    } else {
        resetDirtyData(part);
    }
}

void TPLJForm::setDirtyData(const QString& part) {
    if (!dirtyData_.contains(part)) {
        dirtyData_.append(part);
    }
}

void TPLJForm::resetDirtyData(const QString& part) {
    dirtyData_.removeAll(part);
}

void TPLJForm::clearAllDirtyData() {
    dirtyData_.clear();
}

bool TPLJForm::hasDirtyData(const QString& part) const {
    return dirtyData_.contains(part);
}

bool TPLJForm::hasOverallDirtyData() const {
    return !dirtyData_.isEmpty();
}

QStringList TPLJForm::getDirtyDataParts() const {
    return dirtyData_;
}

bool TPLJForm::checkDirtyDataMessage(const QString& part,
                                     const std::function<void(TPLJForm*)>& callback,
                                     TPLJForm* form) {
    if (!hasDirtyData(part)) {
        return false;
    }
    if (callback && form != nullptr) {
        callback(form);
    }
    // True means the user refused to continue.
    return showDirtyDataMessage(part, checkMessage);
}

bool TPLJForm::showDirtyDataMessage(const QString& caption, const QString& text) {
    const qint64 now = clock().nowMs();
    // Within the window after a "yes", no prompt appears: the answer counts as yes and the window
    // is extended from now. A yes at 1000 sets the end to 1000 plus the timeout; a check at 1500
    // returns false and moves the end to 1500 plus the timeout.
    if (doubleCheckUntil_ && now < *doubleCheckUntil_) {
        doubleCheckUntil_ = now + DOUBLE_CHECK_TIMEOUT_MS;
        return false;
    }
    doubleCheckUntil_.reset();
    const bool yes =
        prompter().askYesNo(this, caption.isEmpty() ? windowTitle() : caption, text);
    if (!yes) {
        return true;
    }
    // The time is read again after the dialog, so the window starts when the user answered.
    doubleCheckUntil_ = clock().nowMs() + DOUBLE_CHECK_TIMEOUT_MS;
    return false;
}

void TPLJForm::trackPopupMenu(QMenu* menu, int number) {
    connect(menu, &QMenu::aboutToShow, this, [this, number] { setPopupOpen(number); });
    connect(menu, &QMenu::aboutToHide, this, [this] { onPopupMenuLeave(); });
}

bool TPLJForm::isResizable() const {
    // Equal minimum and maximum sizes, as setFixedSize gives, count as not resizable.
    return minimumSize() != maximumSize();
}

void TPLJForm::showEvent(QShowEvent* event) {
    TLanguageForm::showEvent(event);
    // Only show events the program causes run formShown; spontaneous ones from the window system
    // do not.
    if (!event->spontaneous()) {
        formShown();
    }
}

void TPLJForm::closeEvent(QCloseEvent* event) {
    TLanguageForm::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    if (checkDirtyDataOnClose && hasOverallDirtyData()) {
        if (showDirtyDataMessage(QString(), closeMessage)) {
            // Ignoring the event keeps the window open with its dirty parts intact.
            event->ignore();
            return;
        }
    }
    clearAllDirtyData();
}

void TPLJForm::moveEvent(QMoveEvent* event) {
    TLanguageForm::moveEvent(event);
    // Only spontaneous events, those the window system delivers, are taken as coming from the
    // user.
    if (event->spontaneous()) {
        placementChangedByUser();
    }
}

void TPLJForm::resizeEvent(QResizeEvent* event) {
    TLanguageForm::resizeEvent(event);
    if (event->spontaneous()) {
        placementChangedByUser();
    }
}

void TPLJForm::placementChangedByUser() {
    // A hidden window never stores its placement. Each new event restarts the timer, so the store
    // runs 400 ms after the last one.
    if (isVisible()) {
        placementTimer_->start();
    }
}

}  // namespace plj::client
