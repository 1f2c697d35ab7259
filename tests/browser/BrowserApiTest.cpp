/*
 * Drives a real server process over HTTP. A suite-wide temporary data folder holds two files in
 * CompetitionTypes and one type file outside it, and the server is started once on that folder.
 * One test builds an event through TestClient and EventBuilder and checks the listing calls. The
 * other attaches a page WebSocket to get a session id and posts malformed requests, each of which
 * must be refused with an error text. It then checks that the page received nothing and that a
 * well-formed push is accepted.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

#include "EventBuilder.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "client/webui/WebSocketConnection.h"

// The JSON calls of the browser pages against the real server: what the pages list, and the
// requests the server refuses before anything reaches the session or the desktop client.
using namespace plj::client;

namespace {

// A body that is not JSON yields an empty object, so later value() lookups return undefined
// instead of failing.
QJsonObject object(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

class BrowserApiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Created once for the whole suite, so both tests share one folder and one server process.
        data = std::make_unique<QTemporaryDir>();
        QDir().mkpath(data->path() + QStringLiteral("/CompetitionTypes"));
        // Both files hold the same type XML, so the file name is the only difference; the listing
        // must leave out liesmich.txt.
        for (const char* name : {"Sportfest.pct", "liesmich.txt"}) {
            QFile f(data->path() + QStringLiteral("/CompetitionTypes/") + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<competitionType name=\"Sportfest\"/>");
        }
        // A type file outside the folder that a path in the request might reach.
        QFile outside(data->path() + QStringLiteral("/geheim.pct"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("<geheim/>");
        // Closed before the server starts, so the content is already on disk.
        outside.close();
        server =
            std::make_unique<ServerProcess>(QStringList{QStringLiteral("--data"), data->path()});
        // If the start fails, the server's output is printed with the failure.
        ASSERT_TRUE(server->start()) << server->output().toStdString();
    }
    static void TearDownTestSuite() {
        // The server is stopped before the folder it uses is deleted.
        server.reset();
        data.reset();
    }

    static QString api(const QString& call) {
        // The port comes from the running process, and every call sits under the api/ prefix.
        return QStringLiteral("http://127.0.0.1:%1/PelloraRorare/api/").arg(server->port()) + call;
    }
    static RawReply post(const QString& call, const QJsonObject& body) {
        return rawPost(api(call), QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    // A browser page's session: the page's WebSocket stays attached while the test runs.
    QString attachPage() {
        QString error;
        EXPECT_TRUE(page.open(
            QStringLiteral("127.0.0.1"), server->port(),
            QStringLiteral("PelloraRorare/websocket/notifications/client/web"), [] { return true; },
            &error))
            << error.toStdString();
        // The page sends an empty sessionId, and the test takes the id from the first frame read
        // within five seconds, polling in 50 ms slices.
        page.write(TMessageType::mt_text, R"({"sessionId":""})");
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (auto f = page.read(50))
                return object(f->payload).value("sessionId").toString();
        }
        // Returns empty on timeout, which the caller asserts against.
        return {};
    }

    static inline std::unique_ptr<QTemporaryDir> data;
    static inline std::unique_ptr<ServerProcess> server;
    WebSocketConnection page;
};

TEST_F(BrowserApiTest, ListsTheEventsTheirEvaluationsAndTheCompetitionTypes) {
    TestClient client(server->baseUrl());
    EventBuilder e(client, QStringLiteral("Sportfest Nord"));
    const int ageClass = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int run = e.discipline(QStringLiteral("50m"), ageClass).DisciplinID;
    const int jump = e.discipline(QStringLiteral("Weitsprung"), ageClass).DisciplinID;
    // Stores an evaluation named Urkunde over both disciplines for the event, with object id 0.
    client.uis().storeAggregatorCollection(
        e.event(), 0,
        plj::ws::AggregatorCollectionInfoType{QStringLiteral("Urkunde"), {run, jump}, {}});

    const QJsonArray types =
        object(rawGet(api("competition-types")).body).value("competitionTypes").toArray();
    // Only the .pct file inside the folder is listed, and its name comes from the file's name
    // attribute.
    EXPECT_EQ(types, (QJsonArray{QJsonObject{{"file", "Sportfest.pct"}, {"name", "Sportfest"}}}))
        << "only the type files of the folder";

    const QJsonArray events =
        object(rawGet(api("competitions")).body).value("competitions").toArray();
    // contains is used rather than equality because the shared server may hold other events.
    EXPECT_TRUE(events.contains(QJsonObject{
        {"id", QString::number(e.event())}, {"name", "Sportfest Nord"}, {"date", "2026-06-12"}}))
        << QJsonDocument(events).toJson().toStdString();

    const QString event = QString::number(e.event());
    const QJsonArray evaluations = object(rawGet(api("evaluations?competitionId=" + event)).body)
                                       .value("evaluations")
                                       .toArray();
    ASSERT_EQ(evaluations.size(), 1);
    EXPECT_EQ(evaluations[0].toObject().value("name").toString(), QStringLiteral("Urkunde"));
    // aggregatorIds is a single comma-joined string in the order given, for example run 12 and
    // jump 15 give "12,15".
    EXPECT_EQ(evaluations[0].toObject().value("aggregatorIds").toString(),
              QStringLiteral("%1,%2").arg(run).arg(jump));

    const QJsonObject preview = object(rawGet(api("upload-preview?competitionId=" + event)).body);
    EXPECT_EQ(preview.value("name").toString(), QStringLiteral("Sportfest Nord"));
    // Counts come back as strings, so two disciplines give "2".
    EXPECT_EQ(preview.value("disciplines").toString(), QStringLiteral("2"));
    EXPECT_EQ(preview.value("evaluations").toArray().size(), 1);

    // An unknown event gives 404, event id 0 gives 400, and an unknown call gives 404.
    EXPECT_EQ(rawGet(api("upload-preview?competitionId=987654")).status, 404);
    EXPECT_EQ(rawGet(api("evaluations?competitionId=0")).status, 400);
    EXPECT_EQ(rawGet(api("gibt-es-nicht")).status, 404);
}

TEST_F(BrowserApiTest, RefusesRequestsThatAreNotForThisSessionOrNotWellFormed) {
    const QString session = attachPage();
    ASSERT_FALSE(session.isEmpty());
    const QJsonObject good{{"sessionId", session},
                           {"name", "Sportfest"},
                           {"date", "2026-06-12"},
                           {"competitionType", "Sportfest.pct"}};
    // Copies the good body with one member replaced or added, so each case differs from a valid
    // request in exactly one thing.
    auto with = [&](const char* key, const QString& value) {
        QJsonObject o = good;
        o.insert(QLatin1String(key), value);
        return o;
    };
    struct Case {
        const char* what;
        QString call;
        QJsonObject body;
        long status;
    };
    // Session problems must give 410 and all malformed input 400. The quoted-id case checks that
    // the session id is matched as a whole.
    const Case cases[] = {
        {"unknown session", "import", with("sessionId", "abgelaufen"), 410},
        {"session id with a quote", "import", with("sessionId", session + "\""), 410},
        {"blank name", "import", with("name", "   "), 400},
        {"impossible date", "import", with("date", "2026-02-30"), 400},
        {"German date", "import", with("date", "12.06.2026"), 400},
        {"path out of the folder", "import", with("competitionType", "../geheim.pct"), 400},
        {"no such type", "import", with("competitionType", "fehlt.pct"), 400},
        {"not a type file", "import", with("competitionType", "liesmich.txt"), 400},
        {"result check without ids",
         "push",
         {{"sessionId", session}, {"formId", "CHECK_RESULTS"}, {"contextId", ""}},
         400},
        {"result check with a bad id",
         "push",
         {{"sessionId", session}, {"formId", "CHECK_RESULTS"}, {"contextId", "12,x"}},
         400},
        {"context id that is not an id",
         "push",
         {{"sessionId", session}, {"formId", "ATHLETE_FORM"}, {"contextId", "a\"}"}},
         400},
        {"wizard only through the import",
         "push",
         {{"sessionId", session}, {"formId", "COMP_WIZARD_START"}, {"contextId", "c1"}},
         400},
        {"a member the call does not have", "import", with("competitionTyp", "Sportfest.pct"), 400},
        {"event id with trailing text",
         "push",
         {{"sessionId", session},
          {"formId", "ATHLETE_FORM"},
          {"contextId", ""},
          {"competitionId", "12x"}},
         400},
        {"event id as a JSON number",
         "push",
         {{"sessionId", session},
          {"formId", "ATHLETE_FORM"},
          {"contextId", ""},
          {"competitionId", 12}},
         400},
    };
    for (const Case& c : cases) {
        const RawReply r = post(c.call, c.body);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.toStdString();
        // Every refusal must carry a non-empty error text.
        EXPECT_FALSE(object(r.body).value("error").toString().isEmpty()) << c.what;
    }
    // The body here is not JSON at all.
    EXPECT_EQ(rawPost(api("import"), "kein JSON").status, 400);
    // Texts that are not event ids are named, never read as "no event" or as their digits.
    const RawReply badId = rawGet(api("evaluations?competitionId=abc"));
    EXPECT_EQ(badId.status, 400);
    EXPECT_TRUE(object(badId.body).value("error").toString().contains("\"abc\""))
        << badId.body.toStdString();
    // An event id beyond the int range must be refused and named in the error, not wrapped or
    // clipped.
    const RawReply overflow = rawPost(
        api("participants-import?sessionId=" + session + "&competitionId=99999999999&format=CSV"),
        "x");
    EXPECT_EQ(overflow.status, 400);
    EXPECT_TRUE(object(overflow.body).value("error").toString().contains("99999999999"))
        << overflow.body.toStdString();
    // A format the call does not accept is refused even with a valid session and event id 0.
    EXPECT_EQ(rawPost(api("participants-import?sessionId=" + session +
                          "&competitionId=0&format=Portalis"),
                      "x")
                  .status,
              400);
    EXPECT_EQ(
        rawPost(api("participants-import?sessionId=" + session + "&competitionId=5&format=CSV"),
                "x")
            .status,
        400);
    // The page saw none of it: no form request, nothing stored.
    EXPECT_FALSE(page.read(200));

    // A well-formed request without a desktop client in the session: the page starts one.
    const RawReply r = post("push", {{"sessionId", session},
                                     {"formId", "CHECK_RESULTS"},
                                     {"contextId", "12,15"},
                                     {"competitionId", "3"}});
    // "delivered" is "false" because no desktop client is in the session to receive the request;
    // the contextId is echoed back.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(object(r.body), (QJsonObject{{"contextId", "12,15"}, {"delivered", "false"}}));
}

}  // namespace
