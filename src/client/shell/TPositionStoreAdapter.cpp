/*
 * Keeps a list of windows, places each one as it joins (constructor or addForm) from its values in
 * the settings file through readStored and the pure place(), and writes its position back in
 * storeWindowPosition. The first numberOfMainForms_ entries of forms_ are the main windows;
 * closeAllNonMainWindows and checkAllDirtyData only touch the entries after them. A function-local
 * static pointer gives access to the store made last. Windows are held by QPointer, so a destroyed
 * window reads as null and is skipped.
 */
#include "client/shell/TPositionStoreAdapter.h"

#include "client/platform/Settings.h"
#include "client/shell/TPLJForm.h"

#include <QGuiApplication>
#include <QScreen>

namespace plj::client {

namespace {

const QString kSection = QStringLiteral("WindowPositions");

// Returns a reference so that the constructor and destructor can assign the one pointer that
// current() reads.
TPositionStoreAdapter*& currentStore() {
    static TPositionStoreAdapter* store = nullptr;
    return store;
}

}  // namespace

// Example: a 1024x768 screen, a fixed 400x300 window, nothing stored, Role::Other, no cascade:
// left = 512 - 200 = 312, top = 384 - 150 = 234. With cascadeFrom (900,100) left becomes 930, and
// since 930 + 400 > 1024 it is reset to 0.
QRect TPositionStoreAdapter::place(const Stored& stored, QSize windowSize, bool resizable,
                                   Role role, QSize screen, std::optional<QPoint> cascadeFrom) {
    int width = windowSize.width();
    int height = windowSize.height();
    // Only a resizable window takes the stored size; a stored 0 counts as missing like -1.
    if (resizable && stored.width > 0) {
        width = stored.width;
    }
    if (resizable && stored.height > 0) {
        height = stored.height;
    }
    int left = 0;
    int top = 0;
    // A stored coordinate of 0 or more wins over role and cascade; only a missing one (-1) falls
    // through.
    if (stored.x >= 0) {
        left = stored.x;
    } else if (role == Role::Main) {
        left = 0;
    } else if (cascadeFrom) {
        left = cascadeFrom->x() + 30;
    } else {
        left = screen.width() / 2 - width / 2;
    }
    if (stored.y >= 0) {
        top = stored.y;
    } else if (role == Role::Main) {
        top = 0;
    } else if (cascadeFrom) {
        top = cascadeFrom->y() + 30;
    } else {
        top = screen.height() / 2 - height / 2;
    }
    // A window that does not fit is moved to the edge (0), not just far enough to fit.
    if (left < 0 || left + width > screen.width()) {
        left = 0;
    }
    if (top < 0 || top + height > screen.height()) {
        top = 0;
    }
    // Because left is already 0 here whenever it did not fit, this only fires when the window
    // alone is wider than the screen; a fixed-size window keeps its size.
    if (resizable && left + width > screen.width()) {
        width = screen.width();
    }
    if (resizable && top + height > screen.height()) {
        height = screen.height();
    }
    return QRect(left, top, width, height);
}

TPositionStoreAdapter::TPositionStoreAdapter(QList<TPLJForm*> forms, int numberOfMainForms,
                                             QSize screen)
    : numberOfMainForms_(numberOfMainForms), screen_(screen) {
    // A default QSize is invalid, so the caller gave no screen size.
    if (!screen_.isValid()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen_ = primary != nullptr ? primary->geometry().size() : QSize(1024, 768);
    }
    // All windows are listed before any is placed, so indexOf and isMain see their final positions
    // during placement.
    for (TPLJForm* form : forms) {
        forms_.append(form);
    }
    currentStore() = this;
    for (TPLJForm* form : forms) {
        initWindowPosition(form);
    }
}

TPositionStoreAdapter::~TPositionStoreAdapter() {
    // Destroying an older store leaves a newer current store in place.
    if (currentStore() == this) {
        currentStore() = nullptr;
    }
}

TPositionStoreAdapter* TPositionStoreAdapter::current() {
    return currentStore();
}

void TPositionStoreAdapter::addForm(TPLJForm* form) {
    forms_.append(form);
    initWindowPosition(form);
}

void TPositionStoreAdapter::setCascade(TPLJForm* form, TPLJForm* anchor) {
    cascade_.insert(form, anchor);
}

bool TPositionStoreAdapter::isMain(TPLJForm* form) const {
    // Bounded by forms_.size() as well, for a count larger than the list.
    for (int i = 0; i < numberOfMainForms_ && i < forms_.size(); ++i) {
        if (forms_[i] == form) {
            return true;
        }
    }
    return false;
}

TPositionStoreAdapter::Stored TPositionStoreAdapter::readStored(const QString& name) {
    return {ReadIniInteger(kSection, name + QStringLiteral(".PosX"), -1),
            ReadIniInteger(kSection, name + QStringLiteral(".PosY"), -1),
            ReadIniInteger(kSection, name + QStringLiteral(".Width"), -1),
            ReadIniInteger(kSection, name + QStringLiteral(".Height"), -1)};
}

void TPositionStoreAdapter::initWindowPosition(TPLJForm* form) {
    if (form == nullptr) {
        return;
    }
    std::optional<QPoint> cascadeFrom;
    // The anchor is held by QPointer: once it is destroyed, no cascade is used.
    if (const QPointer<TPLJForm> anchor = cascade_.value(form); anchor) {
        cascadeFrom = anchor->pos();
    }
    // Only the window at index 0 is placed as Role::Main (top left), and only when
    // numberOfMainForms_ is at least 1; further main windows are placed like the others.
    const bool main = forms_.indexOf(form) == 0 && isMain(form);
    const QRect placement =
        place(readStored(form->objectName()), form->size(), form->isResizable(),
              main ? Role::Main : Role::Other, screen_, cascadeFrom);
    if (form->isResizable()) {
        form->resize(placement.size());
    }
    form->move(placement.topLeft());
}

void TPositionStoreAdapter::storeWindowPosition(TPLJForm* form) {
    if (form == nullptr) {
        return;
    }
    const QString name = form->objectName();
    // Width and height are written only for resizable windows, the only ones for which place()
    // uses them.
    WriteIniInteger(kSection, name + QStringLiteral(".PosX"), form->x());
    WriteIniInteger(kSection, name + QStringLiteral(".PosY"), form->y());
    if (form->isResizable()) {
        WriteIniInteger(kSection, name + QStringLiteral(".Width"), form->width());
        WriteIniInteger(kSection, name + QStringLiteral(".Height"), form->height());
    }
}

void TPositionStoreAdapter::storeAllWindows() {
    for (const QPointer<TPLJForm>& form : forms_) {
        storeWindowPosition(form);
    }
}

void TPositionStoreAdapter::closeAllNonMainWindows() {
    for (qsizetype i = numberOfMainForms_; i < forms_.size(); ++i) {
        if (TPLJForm* form = forms_[i]) {
            // The dirty marks are dropped first, so the window holds no unsaved parts when close()
            // runs.
            form->clearAllDirtyData();
            form->close();
        }
    }
}

// Iterates a copy of the part list taken before asking; a part that is still dirty after the user
// agreed to go on has its data dropped and its window closed.
bool TPositionStoreAdapter::checkAllDirtyData() {
    for (qsizetype i = numberOfMainForms_; i < forms_.size(); ++i) {
        TPLJForm* form = forms_[i];
        if (form == nullptr) {
            continue;
        }
        for (const QString& part : form->getDirtyDataParts()) {
            if (form->checkDirtyDataMessage(part)) {
                return true;
            }
            if (form->hasDirtyData(part)) {
                form->unload();
                form->close();
            }
        }
    }
    return false;
}

}  // namespace plj::client
