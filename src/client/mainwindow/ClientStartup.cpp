/*
 * Drives the client's start from the start parameters to the main loop, and takes the windows down
 * in a fixed order when run returns. run asks about a running client unless a browser session was
 * passed. It then records the executable path, creates the start-stage windows and registers this
 * instance so other starts can find it. Next it places windows, runs the startup hooks around the
 * choice of event and creates the remaining windows before entering the event loop. The
 * RunningWindows guard on run's stack does the teardown on every return path after it exists.
 */
#include "client/mainwindow/ClientStartup.h"

#include "client/backend/TCommunicationThread.h"
#include "client/mainwindow/TMainForm.h"
#include "client/platform/InstanceServer.h"
#include "client/platform/LauncherRegistration.h"
#include "client/platform/ProgramFolder.h"
#include "client/platform/Prompter.h"
#include "client/platform/Settings.h"
#include "client/platform/UnattendedPrompter.h"
#include "client/shell/AppInfo.h"
#include "client/shell/GermanUi.h"
#include "client/shell/StartupHooks.h"
#include "client/shell/TLogger.h"
#include "client/shell/TPositionStoreAdapter.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/desktop/InstanceDirectory.h"
#include "core/desktop/InstanceRegistry.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace plj::client {

namespace {

// Any non-empty value other than "0" counts as set, so "yes" turns it on too.
bool quitAfterStart() {
    const QByteArray value = qgetenv("PLJ_QUIT_AFTER_START");
    return !value.isEmpty() && value != "0";
}

// Ends the program's service machinery and windows in the order they depend on each other.
struct RunningWindows {
    std::unique_ptr<InstanceServer> instanceServer;
    std::unique_ptr<TPositionStoreAdapter> positions;

    // The instance server goes first, so other starts stop finding this client before the windows
    // it reports on are cleared; position storage is released before the registry's forms.
    ~RunningWindows() {
        instanceServer.reset();
        positions.reset();
        WindowRegistry::instance().clear();
    }
};

}  // namespace

ClientStartup::ClientStartup(QStringList arguments) : arguments_(std::move(arguments)) {}

bool ClientStartup::checkRunningInstance(const QString& instanceFolder, const QString& ownSocket) {
    const QString starting = QString::fromLatin1(appinfo::kStartingSuffix);
    // The first instance that has finished starting decides, so the user is asked at most once; an
    // instance whose caption ends with the starting suffix is skipped.
    for (const RunningInstance& instance :
         InstanceRegistry::enumerate(instanceFolder, ownSocket, InstanceTimeouts{})) {
        PLJ_LOGGER().log(ll_info, QStringLiteral("Found: ") + instance.caption);
        if (instance.caption.endsWith(starting)) {
            continue;
        }
        PLJ_LOGGER().log(ll_info, QStringLiteral("Detected running PLJ instance"));
        return prompter().askYesNo(
            nullptr, QStringLiteral("Wettkampfprogramm erkannt"),
            QStringLiteral("Eine Instanz des Talentis Wettkampfprogramm-Clients läuft bereits auf "
                           "diesem Computer. Soll eine weitere geöffnet werden?"));
    }
    // No finished client found: start without asking.
    return true;
}

int ClientStartup::run() {
    PLJ_LOGGER().log(ll_info, QStringLiteral("Starting Application"));
    GermanUi::install();
    StartParams& params = startParams();
    // The shared start parameters are filled in place, so every later reader of startParams() sees
    // these values.
    params = getStartParams(arguments_);

    if (!params.paramSessionId.isEmpty()) {
        // Started by the launcher for a browser session: always starts.
        PLJ_LOGGER().log(
            ll_info,
            QStringLiteral("Start parameter: sessionId=%1 formId=%2 contextId=%3 serverURL=%4 "
                           "competitionId=%5")
                .arg(params.paramSessionId, params.paramFormId, params.paramContextId,
                     params.paramServerURL, params.paramCompetitionId));
    } else if (!checkRunningInstance(InstanceDirectory::path(false), QString())) {
        // The user declined a second client: exit code 0 before anything is created.
        return 0;
    }

    WriteIniStr(QStringLiteral("Application"), QStringLiteral("exec"),
                ProgramFolder::executablePath());
    appinfo::setApplicationTitle(QString::fromLatin1(appinfo::kApplicationTitle));
    TCommunicationThread::InitComm();

    RunningWindows running;
    WindowRegistry& registry = WindowRegistry::instance();
    registry.createStage(WindowRegistry::Stage::AtStart);
    auto* mainForm = qobject_cast<TMainForm*>(registry.form(roles::MainForm));
    if (mainForm == nullptr) {
        PLJ_LOGGER().log(ll_error, QStringLiteral("No main window"));
        // Returning here destroys running, which clears the registry.
        return 1;
    }
    // Found by other clients and the launcher from now on, first as "... - Starting...".
    running.instanceServer =
        std::make_unique<InstanceServer>([mainForm] { return mainForm->windowTitle(); },
                                         [mainForm] { mainForm->activateFromOutside(); });
    // A failed start only means other starts cannot find this client; the client runs on.
    if (!running.instanceServer->start()) {
        PLJ_LOGGER().log(ll_warning, QStringLiteral("Running-client registry not available"));
    }

    // Replacing the title with one without the starting suffix is what lets checkRunningInstance
    // in other starts count this instance as running.
    mainForm->setWindowTitle(QString::fromLatin1(appinfo::kApplicationTitle));
    running.positions =
        std::make_unique<TPositionStoreAdapter>(registry.placedForms(), WindowRegistry::kMainForms);
    // Only forms whose cascade anchor exists are cascaded from it and given their initial
    // position.
    for (TPLJForm* form : registry.placedForms()) {
        const std::optional<WindowRole> anchor = registry.cascadeAnchor(form->objectName());
        if (anchor && registry.form(*anchor) != nullptr) {
            running.positions->setCascade(form, registry.form(*anchor));
            running.positions->initWindowPosition(form);
        }
    }
    StartupHooks::run(StartupHooks::Point::FormsCreated);

    LauncherRegistration::run(ProgramFolder::path());

    // A false result from this hook shuts the communication threads down and exits with 0 before
    // the after-choice windows are made.
    if (!StartupHooks::run(StartupHooks::Point::ChooseCompetition)) {
        TCommunicationThread::ReqShutDown();
        return 0;
    }

    // Windows created after the choice join the position store, so they are stored and closed with
    // the others.
    for (TPLJForm* form : registry.createStage(WindowRegistry::Stage::AfterChoice)) {
        running.positions->addForm(form);
    }
    registry.markComplete();
    StartupHooks::run(StartupHooks::Point::BeforeMainLoop);
    mainForm->show();
    if (quitAfterStart()) {
        // A zero-delay timer fires only once the event loop started by exec below is running.
        QTimer::singleShot(0, mainForm, [mainForm] {
            // Nobody is there to answer the questions of closing: go on, change nothing else.
            setPrompter(std::make_unique<UnattendedPrompter>(
                [](const QString& caption, const QString& text, Prompter::Answer) {
                    PLJ_LOGGER().log(ll_info,
                                     QStringLiteral("Unattended: %1: %2").arg(caption, text));
                }));
            mainForm->close();
        });
    }
    return QApplication::exec();
}

}  // namespace plj::client
