#pragma once

#include "client/webui/ThreadedSessionNotifier.h"
#include "client/webui/WebUIController.h"
#include "client/webui/WebUIHost.h"
#include "client/webui/WebUIStartRequest.h"

#include <QObject>

#include <memory>

namespace plj::client {

// The browser session of the running client (its one controller): made once a server has
// been chosen, it serves the windows' requests for browser pages and hands the browser's
// requests to the windows through the window registry. A window that cannot take a request
// (it does not exist, or lacks the entry point) makes the controller tell the user.
//
// Entry points the windows offer as invokable methods: the setup wizard
// (CompSetupWizardForm) "startCompWizardImport(QString sessionId, QString contextId)" returning
// bool, the athletes window (AthleteForm) "checkImportedParticipants()", the result checks
// (ResultCheckForm) "checkResults(QList<int>)".
class BrowserSession : public QObject, public WebUIHost {
    Q_OBJECT
public:
    explicit BrowserSession(QObject* parent = nullptr);
    ~BrowserSession() override;

    TWebUIController* controller() const { return controller_.get(); }

    bool startWizardImport(const QString& sessionId, const QString& contextId) override;
    bool showAthleteForm(bool participantImport) override;
    bool checkResults(const QList<int>& aggregatorIds) override;
    int currentCompetitionId() const override;
    void openCompetition(int competitionId) override;

private:
    WebUIStartRequest start_;
    std::unique_ptr<ThreadedSessionNotifier> notifier_;
    std::unique_ptr<TWebUIController> controller_;
};

}  // namespace plj::client
