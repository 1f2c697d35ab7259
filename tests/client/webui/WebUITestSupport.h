/*
 * A test double that acts as both the web UI host and the shell opener of a controller, writing
 * each request it gets as one text line into calls or opened. dependencies() builds the
 * controller's dependency set, whose callbacks add errors, wait-dialog changes and log lines to
 * their own lists. The flags serve and browserWorks decide what the requests report back, and
 * onWizard lets a test react when a wizard import is asked for. competition holds the id that
 * openCompetition last set.
 */
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

#include "client/platform/ShellOpener.h"
#include "client/webui/WebUIController.h"
#include "client/webui/WebUIHost.h"

#include "WaitFor.h"

// Stands in for the windows and the system: records what the controller asks of them.
class RecordingHost : public plj::client::WebUIHost, public plj::client::ShellOpener {
public:
    // The request is recorded before onWizard runs, so a hook already finds it in calls; the
    // result is serve whether or not a hook is set.
    bool startWizardImport(const QString& sessionId, const QString& contextId) override {
        calls << QStringLiteral("COMP_WIZARD_START %1 %2").arg(sessionId, contextId);
        if (onWizard)
            onWizard(sessionId, contextId);
        return serve;
    }
    bool showAthleteForm(bool participantImport) override {
        calls << QStringLiteral("ATHLETE_FORM %1").arg(participantImport ? "import" : "plain");
        return serve;
    }
    bool checkResults(const QList<int>& ids) override {
        QStringList s;
        for (int id : ids)
            s << QString::number(id);
        calls << QStringLiteral("CHECK_RESULTS ") + s.join(QLatin1Char(','));
        return serve;
    }
    int currentCompetitionId() const override { return competition; }
    void openCompetition(int id) override {
        calls << QStringLiteral("open %1").arg(id);
        competition = id;
    }
    bool open(const QUrl& url) override {
        opened << url.toString();
        return browserWorks;
    }

    // The callbacks capture this, so the recorder must outlive any controller built from them;
    // webUiUrl is captured by value and returned unchanged on each call.
    plj::client::TWebUIController::Dependencies dependencies(const QString& webUiUrl) {
        plj::client::TWebUIController::Dependencies d;
        d.webUiUrl = [webUiUrl] { return webUiUrl; };
        d.reportError = [this](const QString& caption, const QString& message, QObject*) {
            errors << caption + QStringLiteral(": ") + message;
        };
        // Shown and closed wait texts share one list in call order, marked + and -, so a test can
        // check that they pair up.
        d.showWait = [this](const QString& text) { waits << QStringLiteral("+") + text; };
        d.closeWait = [this](const QString& text) { waits << QStringLiteral("-") + text; };
        d.logInfo = [this](const QString& line) { log << line; };
        d.shellOpener = this;
        d.host = this;
        return d;
    }

    QStringList calls, opened, errors, waits, log;
    std::function<void(const QString&, const QString&)> onWizard;
    int competition = 0;
    bool serve = true;
    bool browserWorks = true;
};
