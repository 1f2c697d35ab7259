#pragma once

#include <QList>
#include <QString>

namespace plj::client {

// What the browser may ask of the desktop client. The main window wires the setup wizard,
// the athletes window and the result checks in here; each returns false when it could not
// serve the request (the controller then tells the user).
class WebUIHost {
public:
    virtual ~WebUIHost() = default;

    // "COMP_WIZARD_START": close the event import choice (enabling its portal button again)
    // and start the wizard's import of the session texts stored under the context id.
    virtual bool startWizardImport(const QString& sessionId, const QString& contextId) = 0;
    // "ATHLETE_FORM": show (or bring up and reload) the athletes window; after a participant
    // import also run its participant check and refresh every window.
    virtual bool showAthleteForm(bool participantImport) = 0;
    // "CHECK_RESULTS": run the result checks for these aggregators (never empty).
    virtual bool checkResults(const QList<int>& aggregatorIds) = 0;

    // The open event (0 for none), and opening another one.
    virtual int currentCompetitionId() const = 0;
    virtual void openCompetition(int competitionId) = 0;
};

}  // namespace plj::client
