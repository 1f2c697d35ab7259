/*
 * Connects the client's web UI controller to the running program in both directions. The
 * constructor takes the start request from the start parameters and builds a notifier and a
 * controller. The controller's dependencies send URLs, errors, wait dialogs and logging to the
 * shell, and the constructor registers the controller as the show-in-browser handler. The
 * WebUIHost methods work the other way: they find windows in the WindowRegistry by role name and
 * call their invokable entry points by name. They return false when a window or a call is missing.
 */
#include "client/connect/BrowserSession.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/BrowserPages.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IChooseCompetition.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/StartParams.h"
#include "client/shell/TLogger.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QWidget>

namespace plj::client {

namespace {

WindowRegistry& registry() {
    return WindowRegistry::instance();
}

}  // namespace

BrowserSession::BrowserSession(QObject* parent) : QObject(parent) {
    const StartParams& params = startParams();
    // This is copied before paramFormId is cleared below, so start_ keeps the form id that the
    // controller reads through its pointer.
    start_ = WebUIStartRequest{params.paramSessionId, params.paramFormId, params.paramContextId};
    notifier_ = std::make_unique<ThreadedSessionNotifier>(
        [] { return TCompetitionUrlHolder::instance().getFullUrl(UIS); });

    TWebUIController::Dependencies deps;
    deps.webUiUrl = [] { return TCompetitionUrlHolder::instance().getFullUrl(WEB_UI); };
    deps.reportError = [](const QString& caption, const QString& message, QObject* owner) {
        AddException(0, {}, message, caption, qobject_cast<QWidget*>(owner));
    };
    deps.showWait = [](const QString& text) { Showwaitdialog(text); };
    deps.closeWait = [](const QString& text) { CloseWaitdialog(text); };
    deps.logInfo = [](const QString& line) { PLJ_LOGGER().log(ll_info, line); };
    deps.shellOpener = nullptr;  // the process-wide one, looked up when used
    deps.notifier = notifier_.get();
    deps.host = this;
    // start_ and notifier_ are declared before controller_, so both outlive the controller that
    // holds their addresses.
    deps.startRequest = &start_;
    controller_ = std::make_unique<TWebUIController>(deps);
    // The form request is handled once, by the controller.
    startParams().paramFormId.clear();

    connect(controller_.get(), &TWebUIController::connectionChanged, this,
            [](bool connected, const QString&) { WebClientStatusChange(connected); });
    setShowInBrowserHandler([this](QObject* source, const QString& path, bool submit) {
        controller_->showInBrowser(source, path, submit);
    });
}

BrowserSession::~BrowserSession() {
    // The handler is cleared first, so no show-in-browser request reaches the controller while it
    // is reset or afterwards.
    setShowInBrowserHandler({});
    controller_.reset();
}

bool BrowserSession::startWizardImport(const QString& sessionId, const QString& contextId) {
    if (TPLJForm* choice = registry().form(QStringLiteral("CompImportSwitchForm"))) {
        choice->close();
    }
    TPLJForm* wizard = registry().form(QStringLiteral("CompSetupWizardForm"));
    bool started = false;
    // Returns false when the wizard is missing, when the invocation fails (for example, the method
    // is not invokable), or when the method itself returns false.
    return wizard != nullptr &&
           QMetaObject::invokeMethod(wizard, "startCompWizardImport", Q_RETURN_ARG(bool, started),
                                     Q_ARG(QString, sessionId), Q_ARG(QString, contextId)) &&
           started;
}

bool BrowserSession::showAthleteForm(bool participantImport) {
    const QString role = QStringLiteral("AthleteForm");
    TPLJForm* athletes = registry().form(role);
    if (athletes == nullptr) {
        return false;
    }
    // A window that is already shown reloads its data before being shown again; a hidden window is
    // only shown.
    if (athletes->isVisible()) {
        athletes->reloadFormData(true);
    }
    athletes->show();
    if (participantImport) {
        QMetaObject::invokeMethod(athletes, "checkImportedParticipants");
        RefreshButton(false);
    }
    return true;
}

bool BrowserSession::checkResults(const QList<int>& aggregatorIds) {
    TPLJForm* checks = registry().form(QStringLiteral("ResultCheckForm"));
    return checks != nullptr &&
           QMetaObject::invokeMethod(checks, "checkResults", Q_ARG(QList<int>, aggregatorIds));
}

int BrowserSession::currentCompetitionId() const {
    return getCompetitionId(false);
}

void BrowserSession::openCompetition(int competitionId) {
    if (auto* choose =
            registry().as<IChooseCompetition>(QString::fromLatin1(roles::ChooseCompetitionForm))) {
        choose->selectNewComp(competitionId, true);
    }
}

}  // namespace plj::client
