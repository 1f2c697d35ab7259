/*
 * Builds the fixed-size main window with a menu whose quit entry closes it. An accepted close ends
 * the program in order. It stores every window's position, shows a wait message and closes the
 * other windows. It then requests the communication thread's shutdown and queues the end of the
 * event loop.
 */
#include "client/shell/TMainForm.h"

#include "client/backend/TCommunicationThread.h"
#include "client/shell/AppInfo.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TPositionStoreAdapter.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {QString::fromLatin1(roles::MainForm), 0, [] { return std::make_unique<TMainForm>(); },
     WindowRegistry::Stage::AtStart, true, QString()});

}  // namespace

TMainForm::TMainForm(QWidget* parent) : TPLJForm(parent), menuBar_(new QMenuBar(this)) {
    setObjectName(QString::fromLatin1(roles::MainForm));
    setWindowTitle(QString::fromLatin1(appinfo::kApplicationTitle) +
                   QString::fromLatin1(appinfo::kStartingSuffix));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addStretch();
    QMenu* competition = menuBar_->addMenu(QStringLiteral("Veranstaltung"));
    competition->setObjectName(QStringLiteral("Veranstaltung1"));
    QAction* quit = competition->addAction(QStringLiteral("Client Beenden"));
    // The menu entry goes through close, so it runs the same closeEvent as the title-bar close
    // button.
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // A fixed-size window.
    setFixedSize(640, 120);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    checkDirtyDataOnClose = false;
}

void TMainForm::reloadData() {}

void TMainForm::activateFromOutside() {
    show();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    TPLJForm::closeEvent(event);
    // If the base class refused the close, none of the shutdown runs and the program keeps going.
    if (!event->isAccepted()) {
        return;
    }
    if (TPositionStoreAdapter* store = TPositionStoreAdapter::current()) {
        // Positions are stored before the other windows are closed, while they still exist.
        store->storeAllWindows();
    }
    const QString ending = QStringLiteral("Applikation wird beendet...");
    Showwaitdialog(ending);
    if (TPositionStoreAdapter* store = TPositionStoreAdapter::current()) {
        store->closeAllNonMainWindows();
    }
    TCommunicationThread::ReqShutDown();
    // The same text as the one shown is passed, so the wait dialog can match it.
    CloseWaitdialog(ending);
    // With a zero delay, the exit runs after closeEvent has returned and the close has finished.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace plj::client
