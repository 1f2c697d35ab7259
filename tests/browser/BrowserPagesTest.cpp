/*
 * Drives three browser pages in headless Chromium against the fixture's server, with a desktop
 * session controller joined to the same session, and checks what each page hands to that
 * controller. Each test starts the browser first and skips itself when none is available. It then
 * builds a connected controller, opens a page address carrying the controller's session id, and
 * waits until the controller reports the page as connected. Input goes through the keyboard only,
 * by WebDriver key codes. Results are read from the recording host's calls, log and errors, from
 * the server through a test client, and from the page's status texts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "ChromiumDriver.h"
#include "EventBuilder.h"
#include "ServerProcess.h"
#include "SessionServerTest.h"
#include "TestClient.h"
#include "WebUITestSupport.h"
#include "client/webui/ThreadedSessionNotifier.h"
#include "client/webui/WebUIStartRequest.h"

// The browser pages in a real browser (headless Chromium) against the real server, with the
// desktop client's session controller in the same session.
using namespace plj::client;

namespace {

// Competition type the server is started with; the import test expects it back unchanged under the
// _competition-type-xml key.
const QString kTypeXml = QStringLiteral(
    "<competitionType name=\"Sportfest\"><ageClass name=\"Klasse 3\"/></competitionType>");

// Appends one WebDriver key code to typed text, so a single sendKeys call both fills a field and
// presses the key, e.g. keys("12.06.2026", kTab) types the date and then moves the focus.
QString keys(const QString& text, char16_t key) {
    return text + QChar(key);
}

class BrowserPagesTest : public SessionServerTest {
protected:
    // Every test in this fixture runs against a server started with kTypeXml.
    void SetUp() override { startServer(kTypeXml); }

    // A desktop client whose session the server has answered.
    std::unique_ptr<TWebUIController> connectedClient() {
        // Set before the dependencies are built, because deps.startRequest holds the address of
        // this fixture member, which lives as long as the test.
        start = WebUIStartRequest{QStringLiteral("neu"), {}, {}};
        auto deps = host.dependencies(pages);
        deps.notifier = notifier.get();
        deps.startRequest = &start;
        auto c = std::make_unique<TWebUIController>(deps);
        // Waits for the server's answer to the new session, as found in the host log, so
        // sessionId() is usable once the controller is returned; a timeout only records a failure
        // and the controller is still returned.
        EXPECT_TRUE(waitFor([&] {
            return host.log.join('\n').contains(QLatin1String("Got new session response"));
        }));
        return c;
    }

    // The id of the element that has the keyboard focus.
    QString focused() { return browser.property(browser.activeElement(), QStringLiteral("id")); }

    // Collects what the controller asks the host to do (calls), its errors and its log lines, and
    // runs onWizard when the wizard starts.
    RecordingHost host;
    WebUIStartRequest start;
    ChromiumDriver browser;
};

TEST_F(BrowserPagesTest, ImportPageHandsNameDateAndTypeToTheClientsWizard) {
    QString why;
    if (!browser.start(&why))
        GTEST_SKIP() << "No browser on this machine, the real-browser test is skipped: "
                     << why.toStdString();

    QStringList stored;
    // Runs when the controller starts the wizard: reads back the three session entries the page
    // stored under the wizard's context and strips the context prefix, so with context "ctx" the
    // key "ctx_name" is kept as "_name=...".
    host.onWizard = [&](const QString& session, const QString& context) {
        TestClient client(server->baseUrl());
        for (const auto& t : client.uir().getSessionInformation(
                 session, {context + "_name", context + "_date", context + "_competition-type-xml"},
                 true))
            stored << t.key.mid(context.size()) + "=" + t.sessionInformation;
    };
    auto client = connectedClient();
    const QString session = client->sessionId();

    // The session id in the page's address is how the page finds the controller's session.
    ASSERT_TRUE(browser.navigate(pages + QStringLiteral("index.html#import?sessionId=") + session))
        << browser.lastError().toStdString();
    // The page joins the client's session: the client's connection symbol goes on.
    ASSERT_TRUE(waitFor([&] { return client->isConnected(); }, 20000));
    // Two options in the type list show that the page has loaded the competition types from the
    // server.
    ASSERT_TRUE(waitFor([&] { return browser.count("#import-type option") == 2; }, 20000))
        << "the competition types are offered";

    // Only the keyboard: the name field has the focus, Tab leads through the form.
    EXPECT_EQ(focused().toStdString(), "import-name") << browser.lastError().toStdString();
    ASSERT_TRUE(
        browser.sendKeys(browser.activeElement(),
                         keys(QStringLiteral("Kreissportfest 2026"), ChromiumDriver::kTab)));
    ASSERT_EQ(focused().toStdString(), "import-date");
    // The date field is cleared first so the typed date replaces any value it already holds
    // instead of being added to it.
    const QString date = browser.activeElement();
    ASSERT_TRUE(browser.clear(date));
    ASSERT_TRUE(browser.sendKeys(date, keys(QStringLiteral("12.06.2026"), ChromiumDriver::kTab)));
    ASSERT_EQ(focused().toStdString(), "import-type");
    // Typing the visible option text into the select picks that type; Tab then moves on to the
    // submit button.
    ASSERT_TRUE(browser.sendKeys(browser.activeElement(),
                                 keys(QStringLiteral("Sportfest"), ChromiumDriver::kTab)));
    ASSERT_EQ(focused().toStdString(), "import-submit");
    ASSERT_TRUE(browser.sendKeys(browser.activeElement(), QString(QChar(ChromiumDriver::kEnter))));

    // stored only fills once onWizard has run, which marks the form as handed over.
    ASSERT_TRUE(waitFor([&] { return !stored.isEmpty(); }, 20000))
        << host.calls.join('\n').toStdString() << host.errors.join('\n').toStdString();
    // Exactly one host call, the wizard start for this session, with further arguments after the
    // session id.
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_TRUE(host.calls[0].startsWith(QStringLiteral("COMP_WIZARD_START ") + session + " "))
        << host.calls[0].toStdString();
    // The date typed as 12.06.2026 arrives as 2026-06-12, so the page turns the day.month.year
    // entry into year-month-day before storing it.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("_name=Kreissportfest 2026"),
                                   QStringLiteral("_date=2026-06-12"),
                                   QStringLiteral("_competition-type-xml=") + kTypeXml}));
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join('\n').toStdString();
    // The page's own status must also confirm the handover to the desktop program.
    ASSERT_TRUE(waitFor(
        [&] {
            return browser.text(browser.find("#import-status"))
                .contains(QStringLiteral("an das Wettkampfprogramm übergeben"));
        },
        10000));
}

TEST_F(BrowserPagesTest, ParticipantsPageImportsASpreadsheetFileAndHandsOverToTheAthletes) {
    QString why;
    if (!browser.start(&why))
        GTEST_SKIP() << "No browser on this machine, the real-browser test is skipped: "
                     << why.toStdString();

    TestClient service(server->baseUrl());
    EventBuilder e(service, QStringLiteral("Sportfest Nord"));
    // Saved by a spreadsheet program: Windows code page, quoted cells, CRLF.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Meldungen.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A header row plus three rows: non-ASCII bytes in the names, a school cell quoted with
        // doubled quotes and a semicolon inside, and a last row with an empty school; the gender
        // column mixes upper and lower case.
        file.write(
            "Vorname;Name;Klasse;Altersklasse;Jahrgang;Geschlecht;Schule\r\n"
            "J\xF6rg;M\xFCller;3a;Klasse 3;2017;M;\"Schule \"\"Am Bach\"\"; Nord\"\r\n"
            "Anna;Berg;3a;Klasse 3;2017;w;\"Schule \"\"Am Bach\"\"; Nord\"\r\n"
            "Ben;Ott;4b;Klasse 4;2016;m;\r\n");
    }

    auto client = connectedClient();
    const QString session = client->sessionId();
    // The page address carries both the session and the event the participants are imported into.
    ASSERT_TRUE(browser.navigate(
        pages + QStringLiteral("index.html#participants/import?sessionId=%1&competitionId=%2")
                    .arg(session)
                    .arg(e.event())));
    ASSERT_TRUE(waitFor([&] { return client->isConnected(); }, 20000));
    ASSERT_TRUE(waitFor([&] { return !browser.find("#participants-file").isEmpty(); }, 20000))
        << browser.lastError().toStdString();
    // Sending a path to the file input selects that file, as WebDriver does for file fields.
    ASSERT_TRUE(browser.sendKeys(browser.find("#participants-file"), path))
        << browser.lastError().toStdString();
    ASSERT_TRUE(browser.sendKeys(browser.find("#participants-submit"),
                                 QString(QChar(ChromiumDriver::kEnter))));

    // The client opens the event and then its athletes window with the participant check.
    ASSERT_TRUE(waitFor([&] { return host.calls.size() >= 2; }, 20000))
        << host.calls.join('\n').toStdString() << host.errors.join('\n').toStdString()
        << browser.text(browser.find("#message")).toStdString();
    // The event is opened before the athletes window, in that order and nothing else.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("open %1").arg(e.event()),
                                       QStringLiteral("ATHLETE_FORM import")}));
    const auto athletes =
        service.drs().getAthletes(e.event(), 0, 0, 0, std::nullopt, std::nullopt, 0);
    ASSERT_EQ(athletes.size(), 3u);
    QStringList seen;
    // Each athlete becomes "given surname team club", with "-" for a missing team or club; sorting
    // makes the check independent of the server's order.
    for (const auto& a : athletes) {
        seen << a.Name->givenName + " " + a.Name->surName + " " + (a.Team ? a.Team->Name : "-") +
                    " " + (a.Club ? a.Club->Name : "-");
    }
    seen.sort();
    // The quoted cell comes out as Schule "Am Bach"; Nord, so doubled quotes and the inner
    // semicolon survive parsing; Ben's empty school gives no club, and the code-page bytes come
    // out as the umlauts shown here.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Anna Berg 3a Schule \"Am Bach\"; Nord"),
                                 QStringLiteral("Ben Ott 4b -"),
                                 QStringLiteral("Jörg Müller 3a Schule \"Am Bach\"; Nord")}));
    // Two teams, one for each class value 3a and 4b, although three athletes were imported.
    EXPECT_EQ(service.drs().getTeams(e.event(), 0, std::nullopt, 0).size(), 2u);
    ASSERT_TRUE(waitFor(
        [&] {
            return browser.text(browser.find("#participants-status"))
                .contains(QStringLiteral("Die Teilnehmer wurden importiert"));
        },
        10000));
}

TEST_F(BrowserPagesTest, CertificatesPageAsksForResultChecksOrStartsTheClient) {
    QString why;
    if (!browser.start(&why))
        GTEST_SKIP() << "No browser on this machine, the real-browser test is skipped: "
                     << why.toStdString();

    TestClient service(server->baseUrl());
    EventBuilder e(service, QStringLiteral("Sportfest Süd"));
    const int ageClass = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int run = e.discipline(QStringLiteral("50m"), ageClass).DisciplinID;
    const int jump = e.discipline(QStringLiteral("Weitsprung"), ageClass).DisciplinID;
    // One collection of the two disciplines gives the page one certificate row, hence the single
    // button in the table body waited for below.
    service.uis().storeAggregatorCollection(
        e.event(), 0,
        plj::ws::AggregatorCollectionInfoType{QStringLiteral("Urkunde Klasse 4"), {run, jump}, {}});
    // The discipline ids in the order they were put into the collection, as the CHECK_RESULTS call
    // and the start link carry them, e.g. "17,18".
    const QString ids = QStringLiteral("%1,%2").arg(run).arg(jump);

    auto client = connectedClient();
    const QString session = client->sessionId();
    ASSERT_TRUE(browser.navigate(
        pages + QStringLiteral("index.html#certificates?sessionId=%1&competitionId=%2")
                    .arg(session)
                    .arg(e.event())));
    ASSERT_TRUE(waitFor([&] { return client->isConnected(); }, 20000));
    ASSERT_TRUE(waitFor([&] { return browser.count("#page tbody button") == 1; }, 20000));

    // "prüfen" with the keyboard: the event is opened first, then the checks run.
    ASSERT_TRUE(browser.sendKeys(browser.find("#page tbody button"),
                                 QString(QChar(ChromiumDriver::kEnter))));
    ASSERT_TRUE(waitFor([&] { return host.calls.size() >= 2; }, 20000))
        << host.calls.join('\n').toStdString();
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("open %1").arg(e.event()),
                                       QStringLiteral("CHECK_RESULTS ") + ids}));

    // The desktop client ends: the page shows it and offers the launcher's address instead.
    client.reset();
    ASSERT_TRUE(waitFor(
        [&] {
            return browser.text(browser.find("#client-status")) ==
                   QStringLiteral("Wettkampfprogramm: nicht verbunden");
        },
        20000));
    // With the client gone, checking all makes the page offer a link that starts the client
    // instead of sending a call.
    ASSERT_TRUE(
        browser.sendKeys(browser.find("#check-all"), QString(QChar(ChromiumDriver::kEnter))));
    ASSERT_TRUE(waitFor([&] { return !browser.find("#start-client").isEmpty(); }, 20000))
        << browser.lastError().toStdString();
    EXPECT_EQ(browser.property(browser.find("#start-client"), QStringLiteral("href")),
              QStringLiteral("pljwc://show/CHECK_RESULTS/%1/%2/http:127.0.0.1:%3:%4")
                  .arg(ids, session)
                  .arg(server->port())
                  .arg(e.event()));
}

}  // namespace
