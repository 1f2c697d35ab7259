/*
 * Runs TWebUIController against the real server started by SessionServerTest, whose data folder
 * holds one competition type. makeController puts the test's start request and timing into the
 * host's dependencies, and connected() also waits for the server's session answer. BrowserPage
 * acts as a browser page on the web-client socket path, and post() calls the server's REST API.
 * Together they let the server push form requests to the controller, and the tests check what
 * reaches the RecordingHost. The last two tests need no server and call the controller's callback
 * handling and launcher checks directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "ServerProcess.h"
#include "SessionServerTest.h"
#include "TestClient.h"
#include "WebUITestSupport.h"
#include "client/webui/ThreadedSessionNotifier.h"
#include "client/webui/WebSocketConnection.h"
#include "client/webui/WebUIStartRequest.h"

using namespace plj::client;

namespace {

// startServer writes this text as CompetitionTypes/Sportfest.pct, and the wizard test expects the
// same text back from the session information.
const QString kTypeXml =
    QStringLiteral("<competitionType name=\"Sportfest\"><ageClass/></competitionType>");

// A browser page of the session, as the server sees one: a WebSocket on the pages' path.
class BrowserPage {
public:
    // Attaches to the session; returns the server's answer.
    QJsonObject attach(int port, const QString& sessionId) {
        // open reports failure through its result and the error text, which the expectation
        // prints.
        QString error;
        const bool opened = socket.open(
            QStringLiteral("127.0.0.1"), port,
            QStringLiteral("PelloraRorare/websocket/notifications/client/web"), [] { return true; },
            &error);
        EXPECT_TRUE(opened) << error.toStdString();
        // The page announces the session it wants. The server's first message is its answer, which
        // attach returns.
        socket.write(
            TMessageType::mt_text,
            QJsonDocument(QJsonObject{{"sessionId", sessionId}}).toJson(QJsonDocument::Compact));
        return next();
    }
    QJsonObject next(int timeoutMs = 5000) {
        QElapsedTimer clock;
        clock.start();
        // Reads in 50 ms attempts until a frame arrives, the socket fails or time runs out.
        // Failure and time-out give an empty object, as does a payload that is not a JSON object.
        while (clock.elapsed() < timeoutMs) {
            if (auto f = socket.read(50))
                return QJsonDocument::fromJson(f->payload).object();
            if (socket.failed())
                break;
        }
        return {};
    }
    WebSocketConnection socket;
};

class WebUIControllerTest : public SessionServerTest {
protected:
    void SetUp() override { startServer(kTypeXml); }

    std::unique_ptr<TWebUIController> makeController(const QString& session,
                                                     const QString& formId = {},
                                                     const QString& contextId = {}) {
        // start is a member because the dependencies hold its address and the controller writes
        // back into it, as the form-start test shows by checking formId afterwards. It must
        // outlive the controller.
        start = WebUIStartRequest{session, formId, contextId};
        auto deps = host.dependencies(pages);
        deps.notifier = notifier.get();
        deps.startRequest = &start;
        // timing is copied here, so a test can change it between two controllers and each keeps
        // the values it was made with.
        deps.timing = timing;
        return std::make_unique<TWebUIController>(deps);
    }

    // Connects a controller announcing `session` and waits for the server's answer.
    std::unique_ptr<TWebUIController> connected(const QString& session) {
        auto c = makeController(session);
        EXPECT_TRUE(waitFor([&] {
            // Waits for the line the controller logs on the server's session answer, then clears
            // the log so later checks see only newer lines.
            return host.log.join('\n').contains(QLatin1String("Got new session response"));
        }));
        host.log.clear();
        return c;
    }

    QString api(const char* call) const {
        return QStringLiteral("http://127.0.0.1:%1/PelloraRorare/api/%2")
            .arg(server->port())
            .arg(QLatin1String(call));
    }
    QJsonObject post(const char* call, const QJsonObject& body) const {
        // Any status other than 200 fails the test and prints the reply body, which is then parsed
        // as a JSON object.
        const RawReply r = rawPost(api(call), QJsonDocument(body).toJson(QJsonDocument::Compact));
        EXPECT_EQ(r.status, 200) << r.body.toStdString();
        return QJsonDocument::fromJson(r.body).object();
    }

    RecordingHost host;
    WebUIStartRequest start;
    WebSocketTiming timing;
};

TEST_F(WebUIControllerTest, SessionAnswerGivesANewIdOrKeepsALiveOne) {
    auto first = connected(QStringLiteral("s1"));
    const QString id = first->sessionId();
    // The server does not know s1, so it answers with an id of its own, which must pass isSafeId.
    EXPECT_NE(id, QStringLiteral("s1")) << "an unknown session is replaced";
    EXPECT_TRUE(TWebUIController::isSafeId(id));

    // A second controller announcing the id just issued keeps it, and no log line says it was
    // refused.
    auto second = makeController(id);
    ASSERT_TRUE(waitFor(
        [&] { return host.log.join('\n').contains(QLatin1String("Got new session response")); }));
    EXPECT_EQ(second->sessionId(), id) << "a live session is kept";
    EXPECT_FALSE(host.log.join('\n').contains(QLatin1String("was not accepted")))
        << host.log.join('\n').toStdString();
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join('\n').toStdString();
}

TEST_F(WebUIControllerTest, BrowserConnectAndDisconnectToggleTheConnectionState) {
    auto controller = connected(QStringLiteral("neu"));
    QSignalSpy spy(controller.get(), &TWebUIController::connectionChanged);
    {
        BrowserPage page;
        const QJsonObject answer = page.attach(server->port(), controller->sessionId());
        // The server answers the page with the session and names the native client as already in
        // it.
        EXPECT_EQ(answer.value("sessionId").toString(), controller->sessionId());
        EXPECT_EQ(answer.value("connectedClientTypes").toString(), QStringLiteral("NATIVE"));
        ASSERT_TRUE(waitFor([&] { return controller->isConnected(); }));
        EXPECT_EQ(spy.last().at(0).toBool(), true);
        // connectionChanged carries the connected flag first and the session id second.
        EXPECT_EQ(spy.last().at(1).toString(), controller->sessionId());
    }
    // Leaving the block destroys the page and closes its socket, so the controller must then
    // report itself disconnected.
    ASSERT_TRUE(waitFor([&] { return !controller->isConnected(); }));
    EXPECT_EQ(spy.last().at(0).toBool(), false);
}

TEST_F(WebUIControllerTest, EveryFormRequestReachesTheHost) {
    host.competition = 7;
    // When the wizard starts, the three session items of the context are read and removed. Each is
    // recorded as its key from the underscore on, followed by its value.
    host.onWizard = [this](const QString& session, const QString& context) {
        TestClient client(server->baseUrl());
        const auto texts = client.uir().getSessionInformation(
            session, {context + "_name", context + "_date", context + "_competition-type-xml"},
            true);
        for (const auto& t : texts)
            host.calls << t.key.mid(t.key.indexOf('_')) + "=" + t.sessionInformation;
    };
    auto controller = connected(QStringLiteral("neu"));
    const QString session = controller->sessionId();

    const QJsonObject imported = post("import", {{"sessionId", session},
                                                 {"name", " Sportfest 2026 "},
                                                 {"date", "2026-06-12"},
                                                 {"competitionType", "Sportfest.pct"}});
    // The import answer says whether the controller was notified and which context holds the
    // stored items. The expected list below shows the name trimmed.
    EXPECT_EQ(imported.value("delivered").toString(), QStringLiteral("true"));
    const QString context = imported.value("contextId").toString();
    // A long list no longer fits the 7-bit length; it must not desynchronise what follows.
    QStringList many;
    // 150 four-digit ids joined by commas make 749 bytes, more than the 125 the short length field
    // holds.
    for (int i = 1; i <= 150; ++i)
        many << QString::number(1000 + i);
    post("push", {{"sessionId", session},
                  {"formId", "CHECK_RESULTS"},
                  {"contextId", many.join(',')},
                  {"competitionId", "0"}});
    post("push", {{"sessionId", session},
                  {"formId", "ATHLETE_FORM"},
                  {"contextId", "PARTICIPANT_IMPORT"},
                  {"competitionId", "9"}});
    post("push", {{"sessionId", session},
                  {"formId", "ATHLETE_FORM"},
                  {"contextId", ""},
                  {"competitionId", "0"}});

    // Eight calls: the wizard start and its three items, the result check, then "open 9" and the
    // import form from the second push, and the plain form from the third. competitionId 0 opens
    // nothing.
    ASSERT_TRUE(waitFor([&] { return host.calls.size() >= 8; }))
        << host.calls.join('\n').toStdString();
    const QStringList expected{QStringLiteral("COMP_WIZARD_START %1 %2").arg(session, context),
                               QStringLiteral("_name=Sportfest 2026"),
                               QStringLiteral("_date=2026-06-12"),
                               QStringLiteral("_competition-type-xml=") + kTypeXml,
                               QStringLiteral("CHECK_RESULTS ") + many.join(','),
                               QStringLiteral("open 9"),
                               QStringLiteral("ATHLETE_FORM import"),
                               QStringLiteral("ATHLETE_FORM plain")};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.competition, 9) << "a request without an event keeps the open one";
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join('\n').toStdString();
}

TEST_F(WebUIControllerTest, SessionInformationOperations) {
    TestClient client(server->baseUrl());
    const QStringList keys{QStringLiteral("k_name")};
    // An unknown session gives fault 183 for reading and for saving, and a notice to it reports
    // not notified.
    EXPECT_EQ(faultId([&] {
                  client.uir().getSessionInformation(QStringLiteral("unknown"), {"k_name"}, false);
              }),
              183);
    EXPECT_EQ(faultId([&] {
                  client.uis().saveSessionInformation(QStringLiteral("unknown"), {{"k_name", "x"}});
              }),
              183);
    EXPECT_FALSE(client.uis()
                     .notifySessionClient(QStringLiteral("unknown"), plj::ws::clientType::WEB_UI,
                                          "certificates", "")
                     .notified);

    auto controller = connected(QStringLiteral("neu"));
    const QString session = controller->sessionId();
    client.uis().saveSessionInformation(session,
                                        {{"k_name", "Sportfest"}, {"k_date", "2026-06-12"}});
    // Reading without removal leaves both items. The next read with removal returns k_name once,
    // and a repeated read finds nothing.
    EXPECT_EQ(client.uir().getSessionInformation(session, {"k_date", "k_name"}, false).size(), 2u);
    const auto taken = client.uir().getSessionInformation(session, {"k_name"}, true);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].sessionInformation, QStringLiteral("Sportfest"));
    EXPECT_TRUE(client.uir().getSessionInformation(session, {"k_name"}, true).empty())
        << "removeItems removes";

    // Only the native controller is in the session, so a notice for WEB_UI reaches no one until
    // the page attaches.
    EXPECT_FALSE(client.uis()
                     .notifySessionClient(session, plj::ws::clientType::WEB_UI, "certificates", "")
                     .notified)
        << "no browser in the session";
    BrowserPage page;
    page.attach(server->port(), session);
    EXPECT_TRUE(
        client.uis()
            .notifySessionClient(session, plj::ws::clientType::WEB_UI, "participants/import", "")
            .notified);
    EXPECT_EQ(page.next().value("abstractTarget").toString(),
              QStringLiteral("participants/import"));
}

TEST_F(WebUIControllerTest, ShowInBrowserStartsASessionOrNotifiesTheBrowser) {
    host.competition = 12;
    // Without a notifier or start request this controller has no session, so showInBrowser first
    // starts one, showing and then removing the wait message.
    TWebUIController controller(host.dependencies(pages));  // started by hand: no session yet
    QObject window;
    controller.showInBrowser(&window, QStringLiteral("certificates"), true);
    ASSERT_TRUE(waitFor([&] { return !host.opened.isEmpty(); }));
    // With the last argument true the address carries competitionId, here the host's 12. The later
    // call with false leaves it out.
    EXPECT_EQ(host.opened.first(),
              pages + QStringLiteral("index.html#certificates?sessionId=%1&competitionId=12")
                          .arg(controller.sessionId()));
    EXPECT_EQ(host.waits, (QStringList{QStringLiteral("+Starte Browser-Sitzung..."),
                                       QStringLiteral("-Starte Browser-Sitzung...")}));

    // With a browser in the session the page request goes through the server.
    auto deps = host.dependencies(pages);
    deps.notifier = notifier.get();
    start = WebUIStartRequest{controller.sessionId(), {}, {}};
    deps.startRequest = &start;
    // This controller shares the first one's session and reaches the server through the notifier,
    // so the attached page makes it connected.
    TWebUIController linked(deps);
    BrowserPage page;
    page.attach(server->port(), controller.sessionId());
    ASSERT_TRUE(waitFor([&] { return linked.isConnected(); }));
    host.opened.clear();
    linked.showInBrowser(&window, QStringLiteral("resultsupload"), false);
    // With a browser in the session the target is pushed to the page. The test still expects an
    // opened address, without competitionId.
    EXPECT_EQ(page.next().value("abstractTarget").toString(), QStringLiteral("resultsupload"));
    ASSERT_TRUE(waitFor([&] { return !host.opened.isEmpty(); }));
    EXPECT_EQ(host.opened.first(), pages + QStringLiteral("index.html#resultsupload?sessionId=") +
                                       controller.sessionId());

    // When the host cannot open a browser, openInBrowser reports that as an error.
    host.browserWorks = false;
    linked.openInBrowser(QStringLiteral("import"), linked.sessionId(), false, &window);
    EXPECT_EQ(
        host.errors.last(),
        QStringLiteral("WebClient starten: WebClient konnte nicht geöffnet werden. Stellen Sie "
                       "sicher, dass ein Internet-Browser zum Öffnen von Links eingerichtet ist."));
}

TEST_F(WebUIControllerTest, StartedForAFormTheRequestRunsOnceTheSessionAnswers) {
    // The browser page opened the session and had the launcher start this client for it.
    BrowserPage page;
    // Attaching with an empty id makes the server create a session, and its answer carries the new
    // id.
    const QString session = page.attach(server->port(), QString()).value("sessionId").toString();
    auto controller = makeController(session, QStringLiteral("ATHLETE_FORM"),
                                     QStringLiteral("PARTICIPANT_IMPORT"));
    // The launcher's form request runs once the session answer arrives, and the PARTICIPANT_IMPORT
    // context makes it the import form.
    ASSERT_TRUE(waitFor([&] { return !host.calls.isEmpty(); }));
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("ATHLETE_FORM import")});
    EXPECT_TRUE(controller->isConnected()) << "the session answer names the browser";
    EXPECT_EQ(controller->sessionId(), session);
    EXPECT_TRUE(start.formId.isEmpty()) << "not repeated on a later session answer";
}

TEST_F(WebUIControllerTest, HeartbeatKeepsTheSessionAndSilenceEndsIt) {
    // Pongs every 150 ms stay well inside the 600 ms time-out, so 1.5 seconds pass without errors.
    timing.connectionTimeout = std::chrono::milliseconds(600);
    timing.heartbeat = std::chrono::milliseconds(150);
    auto alive = connected(QStringLiteral("neu"));
    waitFor([] { return false; }, 1500);  // well past the time-out: the pongs keep it
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join('\n').toStdString();

    // The second controller gets an hour-long heartbeat and falls silent. The first keeps its own
    // copied timing, so exactly one error is expected.
    timing.heartbeat = std::chrono::hours(1);
    auto silent = connected(QStringLiteral("neu"));
    QSignalSpy spy(silent.get(), &TWebUIController::connectionChanged);
    ASSERT_TRUE(waitFor([&] { return !host.errors.isEmpty(); }));
    EXPECT_EQ(
        host.errors,
        QStringList{QStringLiteral(
            "Browser-Sitzung: Problem bei Verbindung mit Browser-Sitzung: Zeitüberschreitung")});
    ASSERT_FALSE(spy.isEmpty());
    // The time-out also reports the connection as lost.
    EXPECT_FALSE(spy.last().at(0).toBool());
}

TEST_F(WebUIControllerTest, StopsWithinTheShutdownBound) {
    auto controller = connected(QStringLiteral("neu"));
    QElapsedTimer clock;
    clock.start();
    // The threads have to end within the 2 s bound before the controller is destroyed.
    EXPECT_TRUE(controller->waitForWebSocketThreads(2000));
    EXPECT_LT(clock.elapsed(), 2000);
    controller.reset();
}

TEST(WebUIControllerCallbacks, ResultCheckIdsAndRefusedRequests) {
    RecordingHost host;
    TWebUIController controller(
        host.dependencies(QStringLiteral("http://127.0.0.1:1/PLJWebClient/static/")));
    // Non-numeric ids and 0 are dropped, so "12,x,0,15" becomes "12,15". "x,0" leaves none, which
    // is reported as an error and makes no call.
    controller.handleCallback(QStringLiteral("CHECK_RESULTS"), QStringLiteral("12,x,0,15"));
    controller.handleCallback(QStringLiteral("CHECK_RESULTS"), QStringLiteral("x,0"));
    // A context holding a quote and a brace is refused as an invalid request. An unknown form id
    // is ignored, with neither a call nor an error.
    controller.handleCallback(QStringLiteral("COMP_WIZARD_START"), QStringLiteral("c1\"}"));
    controller.handleCallback(QStringLiteral("SOMETHING_ELSE"), QStringLiteral("c1"));
    // With serve false the host still records the ATHLETE_FORM call, but reports that it cannot be
    // processed.
    host.serve = false;
    controller.handleCallback(QStringLiteral("ATHLETE_FORM"), QString());
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("CHECK_RESULTS 12,15"),
                                       QStringLiteral("ATHLETE_FORM plain")}));
    EXPECT_EQ(
        host.errors,
        (QStringList{
            QStringLiteral("Plausibilitätsprüfung: Interner Fehler: Es wurden keinen gültigen "
                           "Ergebnisaggregatore vom Browser übergeben"),
            QStringLiteral("Browser-Sitzung: Ungültige Anfrage des Browsers: COMP_WIZARD_START"),
            QStringLiteral("Browser-Sitzung: Die Anfrage des Browsers kann nicht bearbeitet "
                           "werden: ATHLETE_FORM")}));

    // An escaped quote inside the value comes back unescaped. The property is found even in text
    // that is not JSON, and a missing one gives an empty string.
    EXPECT_EQ(TWebUIController::extractJsonProperty(
                  QStringLiteral(R"({"formId":"A","contextId":"x\"y"})"), "contextId"),
              QStringLiteral("x\"y"));
    EXPECT_EQ(TWebUIController::extractJsonProperty(QStringLiteral(R"(kein JSON "formId":"B" )"),
                                                    "formId"),
              QStringLiteral("B"));
    EXPECT_EQ(
        TWebUIController::extractJsonProperty(QStringLiteral(R"({"formId":"A"})"), "contextId"),
        QString());
}

TEST(WebUIControllerCallbacks, AnUnsafeSessionIdFromTheLauncherIsNotAnnounced) {
    RecordingHost host;
    // The id holds quotes that would add a formId to the announced JSON text.
    WebUIStartRequest start{QStringLiteral(R"(s1","formId":"CHECK_RESULTS)"),
                            QStringLiteral("ATHLETE_FORM"), QString()};
    auto deps = host.dependencies(QStringLiteral("http://127.0.0.1:1/PLJWebClient/static/"));
    deps.startRequest = &start;
    TWebUIController controller(deps);
    // The id is dropped with a single log line. With no session, the launcher's form request never
    // runs.
    EXPECT_TRUE(controller.sessionId().isEmpty());
    ASSERT_EQ(host.log.size(), 1);
    EXPECT_TRUE(host.log[0].contains(QLatin1String("ignoring the session id")))
        << host.log[0].toStdString();
    EXPECT_TRUE(controller.waitForWebSocketThreads(2000));
    EXPECT_TRUE(host.calls.isEmpty()) << "no session, so no form request either";
}

}  // namespace
