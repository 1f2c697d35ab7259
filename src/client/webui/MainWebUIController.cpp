/*
 * Keeps the single browser session controller in a function-local static session, together with
 * its window host, notifier and start request, and builds it when first needed: a startup hook at
 * ChooseCompetition calls checkMainWebUIController, which builds only when no controller exists.
 * initMainWebUIController rebuilds the host and controller on every call, but takes the start
 * request only once and keeps an existing notifier. freeMainWebUIController tears them down in the
 * order controller, notifier, host.
 */
#include "client/webui/MainWebUIController.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/ShellServices.h"
#include "client/shell/StartParams.h"
#include "client/shell/StartupHooks.h"
#include "client/shell/TLogger.h"
#include "client/shell/WindowRegistry.h"
#include "client/webui/TWebUIWindowHost.h"
#include "client/webui/ThreadedSessionNotifier.h"
#include "client/webui/WebUIController.h"
#include "client/webui/WebUIStartRequest.h"

namespace plj::client {

namespace {

struct MainSession {
    // Taken from the start parameters once: the form request is handled once, whichever
    // controller handles it.
    std::unique_ptr<WebUIStartRequest> start;
    TWebUIWindowHost::Competition competition;
    std::unique_ptr<TWebUIWindowHost> host;
    std::unique_ptr<ThreadedSessionNotifier> notifier;
    std::unique_ptr<TWebUIController> controller;
};

MainSession& mainSession() {
    // Built on first use and kept until the program ends.
    static MainSession session;
    return session;
}

QString fullUrl(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

// The controller is made once the server was chosen, before the main window shows.
const bool registered = StartupHooks::add(
    StartupHooks::Point::ChooseCompetition,
    [] {
        checkMainWebUIController();
        return true;
    },
    1000);

}  // namespace

TWebUIController* MainWebUIController() {
    return mainSession().controller.get();
}

TWebUIController& checkMainWebUIController() {
    if (TWebUIController* c = MainWebUIController())
        return *c;
    return initMainWebUIController();
}

TWebUIController& initMainWebUIController() {
    MainSession& s = mainSession();
    // The old controller goes first, because it was given a raw pointer to the host that is
    // replaced below.
    s.controller.reset();
    // Only on the first call: the start parameters are copied and the shutdown hooks are
    // registered once, and later rebuilds reuse the same request.
    if (!s.start) {
        const StartParams& params = startParams();
        s.start = std::make_unique<WebUIStartRequest>(
            WebUIStartRequest{params.paramSessionId, params.paramFormId, params.paramContextId});
        // Whatever ends the program frees the controller while the application still runs.
        qAddPostRoutine(&freeMainWebUIController);
        // Without an application object, only the post routine frees the controller.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &freeMainWebUIController);
    }
    s.host = std::make_unique<TWebUIWindowHost>(
        WindowRegistry::instance(),
        TWebUIWindowHost::Competition{
            [&s] { return s.competition.current ? s.competition.current() : 0; },
            [&s](int id) {
                if (s.competition.open)
                    s.competition.open(id);
            }});
    // The notifier is made once and kept across rebuilds.
    if (!s.notifier)
        s.notifier = std::make_unique<ThreadedSessionNotifier>([] { return fullUrl(UIS); });

    TWebUIController::Dependencies deps;
    deps.webUiUrl = [] { return fullUrl(WEB_UI); };
    deps.reportError = [](const QString& caption, const QString& message, QObject* owner) {
        // The owner becomes the dialog's parent only when it is a widget; otherwise the cast gives
        // null.
        AddException(0, {}, message, caption, qobject_cast<QWidget*>(owner));
    };
    deps.showWait = [](const QString& text) { Showwaitdialog(text); };
    deps.closeWait = [](const QString& text) { CloseWaitdialog(text); };
    deps.logInfo = [](const QString& line) { PLJ_LOGGER().log(ll_info, line); };
    deps.notifier = s.notifier.get();
    deps.host = s.host.get();
    deps.startRequest = s.start.get();
    s.controller = std::make_unique<TWebUIController>(deps);
    TWebUIWindowHost* host = s.host.get();
    // The controller is the connection's context, so the connection ends with it. The raw host
    // pointer stays valid because freeMainWebUIController resets the controller before the host.
    QObject::connect(
        s.controller.get(), &TWebUIController::connectionChanged, s.controller.get(),
        [host](bool connected, const QString&) { host->connectionChanged(connected); });
    // The start parameter has been taken over.
    startParams().paramFormId.clear();
    return *s.controller;
}

void freeMainWebUIController() {
    MainSession& s = mainSession();
    // The controller is freed first because it holds pointers to the notifier and the host.
    s.controller.reset();  // stops its listeners, waiting at most 2000 ms
    s.notifier.reset();
    s.host.reset();
}

void setWebUICompetitionAccess(std::function<int()> current, std::function<void(int)> open) {
    // Both callbacks are replaced together; the host reads them through its lambdas, so no rebuild
    // is needed.
    mainSession().competition = {std::move(current), std::move(open)};
}

}  // namespace plj::client
