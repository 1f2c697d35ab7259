// The server's access key: who may call the services, open the client's WebSocket and read
// the key, where the key comes from, and what the server does without one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AccessCall.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "protocol/AccessKey.h"

namespace {

// Sent in this ungrouped lower-case form, while the loopback suite's key file holds the same
// digits grouped and in upper case; the tests check that both forms are accepted.
constexpr char kKey[] = "00112233445566778899aabbccddeeff";
// The desktop client's socket path; unlike the browser's path below, it never accepts a session
// cookie.
constexpr char kNativeSocket[] = "/PelloraRorare/websocket/notifications/client/native";
constexpr char kWebSocket[] = "/PelloraRorare/websocket/notifications/client/web";

// Builds one raw header line, name: key, for httpRequest or upgradeStatus.
QByteArray keyHeader(const QByteArray& key) {
    return QByteArray(plj::ws::AccessKey::kHttpHeader) + ": " + key;
}

QString url(int port, const QString& path) {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

// Loopback callers need the key here as any other machine's would.
class AccessKeyOnLoopbackTest : public ServerTestSuite<AccessKeyOnLoopbackTest> {
public:
    static QStringList serverArguments() {
        // Grouped and upper case in the file: the server reads it as it would any typed key.
        return {QStringLiteral("--key-on-loopback"), QStringLiteral("--access-key-file"),
                knownKeyFile("0011-2233-4455-6677-8899-AABB-CCDD-EEFF\n")};
    }

protected:
    // Posts the getCompetitions envelope, with the given key element or none for a null key, to
    // the data retrieval service.
    HttpReply soap(const QByteArray& key) const {
        return httpRequest(
            "POST", server->serviceUrl("DataRetrievalService"), competitionsRequest(key),
            {"Content-Type: text/xml", QByteArray("SOAPAction: ") + kCompetitionsAction});
    }
};

TEST_F(AccessKeyOnLoopbackTest, ServiceCallsWithoutTheRightKeyAreRefusedAsClientFaults) {
    // A missing or empty element gives fault 410 with the generic refusal. A key that does not
    // match gives 411, whether it is one digit off or the escaped text <&>. All of them come back
    // as client faults with HTTP status 500.
    const struct {
        const char* what;
        QByteArray key;
        int faultId;
        const char* text;
    } cases[] = {
        {"no header element", QByteArray(), 410, "<faultstring>Zugriff verweigert</faultstring>"},
        {"empty element", QByteArray(""), 410, "<faultstring>Zugriff verweigert</faultstring>"},
        {"wrong key", "00112233445566778899aabbccddeefe", 411, "Zugangsschlüssel ist falsch"},
        {"malformed key", "&lt;&amp;&gt;", 411, "Zugangsschlüssel ist falsch"},
    };
    for (const auto& c : cases) {
        const HttpReply reply = soap(c.key);
        EXPECT_EQ(reply.status, 500) << c.what;
        EXPECT_TRUE(reply.body.contains("<faultcode>soapenv:Client</faultcode>"))
            << c.what << ": " << reply.body.toStdString();
        EXPECT_TRUE(reply.body.contains(c.text)) << c.what << ": " << reply.body.toStdString();
        EXPECT_TRUE(reply.body.contains(">" + QByteArray::number(c.faultId) + "<")) << c.what;
        // Refused before anything ran: no session was opened for the caller.
        EXPECT_FALSE(reply.body.contains("Header")) << c.what << ": " << reply.body.toStdString();
    }
    // Both the plain form and the grouped lower-case form of the key are accepted.
    for (const QByteArray& right :
         {QByteArray(kKey), QByteArray("0011-2233-4455-6677-8899-aabb-ccdd-eeff")}) {
        const HttpReply reply = soap(right);
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        EXPECT_TRUE(reply.body.contains("getCompetitionsResponse"));
    }
}

TEST_F(AccessKeyOnLoopbackTest, TheClientsCallsCarryTheKeyThroughAWholeTransaction) {
    // Without a key the first call fails with 410. With the key, a begin, create and commit
    // sequence and a read all pass, and switching to another key fails the next call with 411.
    TestClient c(server->baseUrl());
    EXPECT_EQ(faultId([&] { c.competitionNames(); }), 410);
    c.accessKey = QString::fromLatin1(kKey);
    c.begin();
    c.create(QStringLiteral("Herbstsportfest"));
    c.commit();
    EXPECT_TRUE(c.competitionNames().contains(QStringLiteral("Herbstsportfest")));
    c.accessKey = QStringLiteral("ffeeddccbbaa99887766554433221100");
    EXPECT_EQ(faultId([&] { c.competitionNames(); }), 411);
}

// Both socket paths refuse a missing or wrong key header with 403 and upgrade with the right one.
TEST_F(AccessKeyOnLoopbackTest, TheClientsWebSocketNeedsTheKeyHeader) {
    const int port = server->port();
    EXPECT_EQ(upgradeStatus(port, kNativeSocket), 403);
    EXPECT_EQ(upgradeStatus(port, kNativeSocket, {keyHeader("ffeeddccbbaa99887766554433221100")}),
              403);
    EXPECT_EQ(upgradeStatus(port, kNativeSocket, {keyHeader(kKey)}), 101);
    EXPECT_EQ(upgradeStatus(port, kWebSocket), 403);
    EXPECT_EQ(upgradeStatus(port, kWebSocket, {keyHeader(kKey)}), 101);
}

// The key endpoint refuses callers without the key and shows it to others grouped and in lower
// case, as plain UTF-8 text, whatever form the file holds.
TEST_F(AccessKeyOnLoopbackTest, TheKeyIsShownOnTheServersMachineToThoseWhoHaveIt) {
    const QString address = url(server->port(), QStringLiteral("/PelloraRorare/access/key"));
    EXPECT_EQ(httpRequest("GET", address).status, 403);
    const HttpReply shown = httpRequest("GET", address, {}, {keyHeader(kKey)});
    EXPECT_EQ(shown.status, 200);
    EXPECT_EQ(shown.body, "0011-2233-4455-6677-8899-aabb-ccdd-eeff");
    EXPECT_EQ(shown.header("Content-Type"), "text/plain; charset=utf-8");
}

// Ping and the live results need no key, even though all other loopback calls in this suite must
// give it.
TEST_F(AccessKeyOnLoopbackTest, PingAndTheLiveResultsStayOpen) {
    const int port = server->port();
    EXPECT_EQ(httpRequest("POST", url(port, QStringLiteral("/PelloraRorare/ping"))).status, 200);
    EXPECT_EQ(
        httpRequest("GET", url(port, QStringLiteral("/PelloraRorare/live/api/events"))).status,
        200);
    EXPECT_EQ(httpRequest("GET", url(port, QStringLiteral("/PLJWebClient/static/live/"))).status,
              200);
}

// Without options the server's own machine needs no key, and the key lies in a file readable
// only by the server's user in the database's folder, kept across restarts.
class AccessKeyDefaultTest : public ServerTestSuite<AccessKeyDefaultTest> {
protected:
    // For a postgresql: database the key lies under the data home; for any other database it lies
    // in the database file's folder.
    static QString keyFile() {
        if (server->databasePath().startsWith(QLatin1String("postgresql:")))
            return server->dataHome() + QStringLiteral("/PelloraRorare/access-key");
        return QFileInfo(server->databasePath()).absolutePath() + QStringLiteral("/access-key");
    }
    // Sends no key, which works here only because loopback callers need none by default.
    static QByteArray shownKey() {
        return httpRequest("GET", url(server->port(), QStringLiteral("/PelloraRorare/access/key")))
            .body;
    }
};

TEST_F(AccessKeyDefaultTest, LoopbackCallersNeedNoKey) {
    TestClient c(server->baseUrl());
    c.begin();
    c.create(QStringLiteral("Schulsportfest"));
    c.commit();
    EXPECT_TRUE(c.competitionNames().contains(QStringLiteral("Schulsportfest")));
    EXPECT_EQ(upgradeStatus(server->port(), kNativeSocket), 101);
    EXPECT_EQ(
        httpRequest("GET", url(server->port(), QStringLiteral("/PLJWebClient/static/"))).status,
        200);
}

TEST_F(AccessKeyDefaultTest, AKeyIsGeneratedPrivatelyAtFirstStartAndKeptAfterwards) {
    // The file's first line, trimmed, must already be in normalized form, readable and writable
    // only by its owner, and shown grouped by the key endpoint.
    QFile file(keyFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << keyFile().toStdString();
    const QString key = QString::fromLatin1(file.readLine()).trimmed();
    file.close();
    EXPECT_EQ(plj::ws::AccessKey::normalized(key), key);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(shownKey(), plj::ws::AccessKey::grouped(key).toLatin1());
    // Where the key lies is logged, the key itself never.
    ASSERT_TRUE(server->restart());
    EXPECT_EQ(shownKey(), plj::ws::AccessKey::grouped(key).toLatin1());
    server->stop();
    EXPECT_TRUE(server->output().contains(keyFile())) << server->output().toStdString();
    EXPECT_FALSE(server->output().contains(key));
    EXPECT_FALSE(server->output().contains(plj::ws::AccessKey::grouped(key)));
    ASSERT_TRUE(server->start());
}

TEST(AccessKeyStart, AKeyFileWithoutAKeyStopsTheServer) {
    // Text that is not a key, an empty file and 30 hex digits each make start fail, with the same
    // message in the log.
    for (const QByteArray& text : {QByteArray("not a key\n"), QByteArray(""),
                                   QByteArray("00112233445566778899aabbccddee\n")}) {
        ServerProcess server({QStringLiteral("--access-key-file"), knownKeyFile(text)});
        EXPECT_FALSE(server.start()) << text.toStdString();
        server.stop();
        EXPECT_TRUE(server.output().contains(QStringLiteral("keinen gültigen Zugangsschlüssel")))
            << server.output().toStdString();
    }
}

TEST(AccessKeyStart, WithoutAccessKeyEverythingIsOpenAndTheLogWarns) {
    // With --no-access-key every path opens without a key, even with --key-on-loopback; the key
    // endpoint answers 204 with nothing to show, and the log names the option.
    ServerProcess server({QStringLiteral("--no-access-key"), QStringLiteral("--key-on-loopback")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient c(server.baseUrl());
    EXPECT_NO_THROW(c.competitionNames());
    EXPECT_EQ(upgradeStatus(server.port(), kNativeSocket), 101);
    const int port = server.port();
    EXPECT_EQ(
        httpRequest("GET", url(port, QStringLiteral("/PLJWebClient/static/index.html"))).status,
        200);
    EXPECT_EQ(httpRequest("GET", url(port, QStringLiteral("/PelloraRorare/access/key"))).status,
              204);
    server.stop();
    EXPECT_TRUE(server.output().contains(QStringLiteral("--no-access-key")))
        << server.output().toStdString();
}

}  // namespace
