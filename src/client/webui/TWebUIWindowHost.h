#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "client/webui/WebUIHost.h"

namespace plj::client {

class WindowRegistry;

// The browser session's requests served by the client's windows, found through the window
// registry by role and the small interfaces they implement (IWizardImport, IParticipantCheck,
// IResultChecks, IPortalImportChoice, IWebUIMainWindow). A window that is missing does not
// serve the request; the controller then tells the user.
class TWebUIWindowHost : public WebUIHost {
public:
    // How the session reaches the open event: its id (0 for none), and opening another.
    struct Competition {
        std::function<int()> current;
        std::function<void(int)> open;
    };

    TWebUIWindowHost(WindowRegistry& registry, Competition competition);

    bool startWizardImport(const QString& sessionId, const QString& contextId) override;
    bool showAthleteForm(bool participantImport) override;
    bool checkResults(const QList<int>& aggregatorIds) override;
    int currentCompetitionId() const override;
    void openCompetition(int competitionId) override;

    // The controller's connection notice, shown by the main window's symbol.
    void connectionChanged(bool connected);

private:
    void refreshAllWindows();

    WindowRegistry& registry_;
    Competition competition_;
};

}  // namespace plj::client
