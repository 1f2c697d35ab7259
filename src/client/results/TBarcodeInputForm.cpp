/*
 * A small window for typing a barcode by hand: Enter hands the text to the shared barcode
 * callbacks as if it had been scanned, then closes the window. A file-scope registration creates
 * the window at start-up. A start-up hook puts an application-wide Ctrl+B action on the main
 * window once the forms exist. The constructor also sets the callbacks' rejection handler, which
 * reports rejected barcodes through AddException.
 */
#include "client/results/TBarcodeInputForm.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "client/results/BarcodeCallbacks.h"
#include "client/shell/ShellServices.h"
#include "client/shell/StartupHooks.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Runs during static initialisation; the bool is kept only to force the call.
const bool registered = WindowRegistry::registerFactory(
    {roles::BarcodeInputForm, 100, [] { return std::make_unique<TBarcodeInputForm>(); },
     WindowRegistry::Stage::AtStart, false, std::nullopt});

// Deferred until the forms are created, because the main form must exist to host the action;
// without one, no shortcut is installed.
const bool shortcutInstalled = StartupHooks::add(StartupHooks::Point::FormsCreated, [] {
    if (TPLJForm* main = WindowRegistry::instance().form(roles::MainForm)) {
        TBarcodeInputForm::installShortcut(main);
    }
    return true;
});

}  // namespace

TBarcodeInputForm::TBarcodeInputForm(QWidget* parent)
    : TBarcodeInputForm(barcodeCallbacks(), parent) {}

TBarcodeInputForm::TBarcodeInputForm(BarcodeCallbacks& callbacks, QWidget* parent)
    : TPLJForm(parent), callbacks_(callbacks), edit_(new QLineEdit(this)) {
    setObjectName(roles::BarcodeInputForm.name());
    setWindowTitle(QStringLiteral("Barcode eingeben"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Barcode:"), this);
    label->setBuddy(edit_);
    edit_->setObjectName(QStringLiteral("Edit1"));
    layout->addWidget(label);
    layout->addWidget(edit_);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
    connect(edit_, &QLineEdit::returnPressed, this, &TBarcodeInputForm::enter);

    // Set on the shared callbacks object, so it reports rejections for every barcode passed
    // through them, scanned ones included.
    callbacks_.setRejectionHandler([](const BarcodeRejection& rejection) {
        AddException(0, {}, rejection.message, rejection.caption, nullptr);
    });
}

bool TBarcodeInputForm::processBarcode(const QString& text) {
    return callbacks_.processBarcode(text);
}

// The host owns the action; with the application shortcut context it fires from any active window
// for as long as the host lives.
QAction* TBarcodeInputForm::installShortcut(QWidget* host) {
    auto* action = new QAction(QStringLiteral("Barcode eingeben"), host);
    action->setObjectName(QStringLiteral("BarcodeInputAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered,
                     [] { WindowRegistry::instance().show(roles::BarcodeInputForm); });
    host->addAction(action);
    return action;
}

void TBarcodeInputForm::formShown() {
    // Falls back to the primary screen when the window has no screen yet, then centres the frame
    // on the available area.
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    edit_->setFocus();
    // Selecting the old text lets the next entry replace it.
    edit_->selectAll();
}

void TBarcodeInputForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TPLJForm::keyPressEvent(event);
}

void TBarcodeInputForm::enter() {
    processBarcode(edit_->text());
    // Closes whether or not the text was accepted; a rejection is reported through the handler set
    // in the constructor.
    close();
}

}  // namespace plj::client
