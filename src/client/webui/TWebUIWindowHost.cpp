/*
 * Serves the browser session's requests by looking up windows in the registry by role and casting
 * them to the interface a request needs. A request returns false when its window is missing, so
 * the caller can report it. The open event is reached only through the two stored callbacks, and
 * either may be empty.
 */
#include "client/webui/TWebUIWindowHost.h"

#include "client/shell/IParticipantCheck.h"
#include "client/shell/IPortalImportChoice.h"
#include "client/shell/IResultChecks.h"
#include "client/shell/IWebUIMainWindow.h"
#include "client/shell/IWizardImport.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

TWebUIWindowHost::TWebUIWindowHost(WindowRegistry& registry, Competition competition)
    : registry_(registry), competition_(std::move(competition)) {}

bool TWebUIWindowHost::startWizardImport(const QString& sessionId, const QString& contextId) {
    auto* wizard = registry_.as<IWizardImport>(roles::CompSetupWizardForm);
    if (wizard == nullptr)
        return false;
    // The portal-import choice window is told first, and only when it exists; the wizard import
    // goes ahead without it.
    if (auto* choice = registry_.as<IPortalImportChoice>(roles::CompImportSwitchForm))
        choice->portalImportHandedOver();
    wizard->importToWizard(sessionId, contextId);
    return true;
}

bool TWebUIWindowHost::showAthleteForm(bool participantImport) {
    const WindowRole athletes = roles::AthleteForm;
    TPLJForm* form = registry_.form(athletes);
    if (form == nullptr)
        return false;
    // A form already shown is brought forward and reloaded; otherwise the registry shows it.
    if (registry_.isShown(athletes)) {
        form->show();  // to the foreground
        registry_.reloadIfVisible(athletes, true);
    } else {
        registry_.show(athletes);
    }
    // A participant import also runs the participant check and then refreshes every window.
    if (participantImport) {
        if (auto* check = registry_.as<IParticipantCheck>(athletes))
            check->checkParticipantContraints(false);
        refreshAllWindows();
    }
    return true;
}

bool TWebUIWindowHost::checkResults(const QList<int>& aggregatorIds) {
    auto* checks = registry_.as<IResultChecks>(roles::ResultCheckForm);
    if (checks == nullptr)
        return false;
    checks->checkWarnings(aggregatorIds, true);
    return true;
}

int TWebUIWindowHost::currentCompetitionId() const {
    // An empty callback gives 0, meaning no open event.
    return competition_.current ? competition_.current() : 0;
}

void TWebUIWindowHost::openCompetition(int competitionId) {
    if (competition_.open)
        competition_.open(competitionId);
}

void TWebUIWindowHost::connectionChanged(bool connected) {
    if (auto* main = registry_.as<IWebUIMainWindow>(roles::MainForm))
        main->WebClientStatusChange(connected);
}

void TWebUIWindowHost::refreshAllWindows() {
    // The main window's refresh is used when that window exists, and the loop below is skipped.
    if (auto* main = registry_.as<IWebUIMainWindow>(roles::MainForm)) {
        main->RefreshButton(false);
        return;
    }
    // Without the main window's refresh: every shown window reloads itself.
    for (TPLJForm* form : registry_.forms()) {
        // Only visible forms reload; hidden ones are left as they are.
        if (form->isVisible())
            form->reloadFormData(true);
    }
}

}  // namespace plj::client
