/*
 * Tests how TWebUIWindowHost passes a TWebUIController's browser form requests to the windows in a
 * WindowRegistry. One FakeWindow type implements every window interface and writes each call into
 * a shared journal, so a test registers one instance per role and compares the journal, in order,
 * with the expected calls. The fixture puts the host into the controller's dependencies in place
 * of the recorder, which still collects errors, waits and browser openings. The host reads and
 * writes the fixture's competition field and also logs each open to the journal.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "WebUITestSupport.h"
#include "client/shell/IParticipantCheck.h"
#include "client/shell/IPortalImportChoice.h"
#include "client/shell/IResultChecks.h"
#include "client/shell/IWebUIMainWindow.h"
#include "client/shell/IWizardImport.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/webui/TWebUIWindowHost.h"

// The browser's form requests served by the windows found in the window registry.
namespace plj::client {
namespace {

// Every window the session reaches, as one recorder per role.
class FakeWindow : public TPLJForm,
                   public IWizardImport,
                   public IParticipantCheck,
                   public IResultChecks,
                   public IPortalImportChoice,
                   public IWebUIMainWindow {
public:
    // The role name becomes the object name, which reloadData() writes into the journal, e.g.
    // AthleteForm reload.
    FakeWindow(WindowRole role, QStringList& journal) : journal_(journal) {
        setObjectName(role.name());
    }
    void reloadData() override { journal_ << objectName() + QStringLiteral(" reload"); }
    void importToWizard(const QString& sessionId, const QString& contextId) override {
        journal_ << QStringLiteral("wizard %1 %2").arg(sessionId, contextId);
    }
    void checkParticipantContraints(bool reportSuccess) override {
        journal_ << QStringLiteral("participant check %1").arg(reportSuccess);
    }
    void checkWarnings(const QList<int>& ids, bool reportSuccess) override {
        QStringList s;
        for (int id : ids)
            s << QString::number(id);
        // The ids are joined with commas and reportSuccess appears as 1 or 0, e.g. result checks
        // 12,15 1.
        journal_ << QStringLiteral("result checks %1 %2").arg(s.join(',')).arg(reportSuccess);
    }
    void portalImportHandedOver() override { journal_ << QStringLiteral("import choice closed"); }
    void WebClientStatusChange(bool connected) override {
        journal_ << QStringLiteral("symbol %1").arg(connected ? "on" : "off");
    }
    void RefreshButton(bool skipTemplates) override {
        journal_ << QStringLiteral("refresh all %1").arg(skipTemplates);
    }

private:
    // Every window writes to the fixture's single list; journal is declared before windows in the
    // fixture, so it is destroyed after them.
    QStringList& journal_;
};

class WebUIWindowHostTest : public ::testing::Test {
protected:
    // The fixture's vector owns the window; the registry gets only the raw pointer.
    void add(WindowRole role) {
        windows.push_back(std::make_unique<FakeWindow>(role, journal));
        registry.add(role, windows.back().get());
    }
    // Uses the recorder's dependencies but replaces host with the window host, so form requests
    // reach registry windows while errors, waits and browser openings still go to the recorder.
    std::unique_ptr<TWebUIController> controller() {
        auto deps =
            recorder.dependencies(QStringLiteral("http://127.0.0.1:1/PLJWebClient/static/"));
        deps.host = &host;
        return std::make_unique<TWebUIController>(deps);
    }

    QStringList journal;
    std::vector<std::unique_ptr<FakeWindow>> windows;
    WindowRegistry registry;
    int competition = 4;
    // Members are built in declaration order, so registry and competition exist before the host
    // that uses them; the two lambdas read and set competition.
    TWebUIWindowHost host{registry,
                          {[this] { return competition; },
                           [this](int id) {
                               journal << QStringLiteral("open %1").arg(id);
                               competition = id;
                           }}};
    RecordingHost recorder;  // errors, waits and the browser of the controller
};

// With an empty registry, each of the three requests yields one error made of the same prefix and
// the request name, and no window is called.
TEST_F(WebUIWindowHostTest, WithoutItsWindowAFormRequestIsReportedAsNotServed) {
    auto c = controller();
    c->handleCallback(QStringLiteral("COMP_WIZARD_START"), QStringLiteral("ctx1"));
    c->handleCallback(QStringLiteral("ATHLETE_FORM"), QStringLiteral("PARTICIPANT_IMPORT"));
    c->handleCallback(QStringLiteral("CHECK_RESULTS"), QStringLiteral("12"));
    const QString refused =
        QStringLiteral("Browser-Sitzung: Die Anfrage des Browsers kann nicht bearbeitet werden: ");
    EXPECT_EQ(recorder.errors, (QStringList{refused + "COMP_WIZARD_START", refused + "ATHLETE_FORM",
                                            refused + "CHECK_RESULTS"}));
    EXPECT_TRUE(journal.isEmpty());
    // Makes no assertion: it only checks that a status change with no main window registered goes
    // through.
    host.connectionChanged(true);  // no main window: nothing to show it on
}

TEST_F(WebUIWindowHostTest, EachFormRequestReachesItsWindow) {
    for (WindowRole role : {roles::MainForm, roles::CompSetupWizardForm, roles::AthleteForm,
                            roles::ResultCheckForm, roles::CompImportSwitchForm})
        add(role);
    auto c = controller();

    c->handleCallback(QStringLiteral("COMP_WIZARD_START"), QStringLiteral("ctx1"));
    // The two spaces mean the session id is empty because this controller opened no session; the
    // import choice window is told first, then the wizard gets the context.
    EXPECT_EQ(journal, (QStringList{"import choice closed", "wizard  ctx1"}));

    journal.clear();
    c->handleCallback(QStringLiteral("ATHLETE_FORM"), QString());
    EXPECT_TRUE(registry.isShown(roles::AthleteForm));
    EXPECT_EQ(journal, QStringList()) << "a hidden athletes window is opened, not reloaded";

    // Shown already: brought up and reloaded; after an import also checked, and every window
    // reloaded.
    c->handleCallback(QStringLiteral("ATHLETE_FORM"), QStringLiteral("PARTICIPANT_IMPORT"));
    // No clear() is needed before this check because the previous request wrote nothing to the
    // journal.
    EXPECT_EQ(journal, (QStringList{"AthleteForm reload", "participant check 0", "refresh all 0"}));

    journal.clear();
    // Of 12,x,0,15 only 12 and 15 remain: x does not parse and 0 is dropped, and the checks are
    // asked to report success.
    c->handleCallback(QStringLiteral("CHECK_RESULTS"), QStringLiteral("12,x,0,15"));
    EXPECT_EQ(journal, QStringList{"result checks 12,15 1"});
    EXPECT_TRUE(recorder.errors.isEmpty()) << recorder.errors.join('\n').toStdString();

    journal.clear();
    host.connectionChanged(true);
    host.connectionChanged(false);
    EXPECT_EQ(journal, (QStringList{"symbol on", "symbol off"}));

    // The host reports the fixture's starting value 4 until openCompetition changes it; the open
    // is also logged to the journal.
    EXPECT_EQ(host.currentCompetitionId(), 4);
    host.openCompetition(9);
    EXPECT_EQ(host.currentCompetitionId(), 9);
}

}  // namespace
}  // namespace plj::client
