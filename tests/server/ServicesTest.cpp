// The event, UI-information and program-information services, bad input, the static pages
// and discovery of the real server.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerTestSuite.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

// The fixture starts the server with a 4096-byte body limit. The 8000-byte request in the
// bad-input test is sized to exceed it.
class ServicesTest : public ServerTestSuite<ServicesTest> {
protected:
    // Lets the suite template reach the protected serverArguments.
    friend class ServerTestSuite<ServicesTest>;
    static QStringList serverArguments() {
        return {QStringLiteral("--max-body"), QStringLiteral("4096")};
    }
};

// Wraps one element in a SOAP 1.1 Envelope and Body. It adds no SOAPAction, which each request
// sets separately.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" +
           body + "</s:Body></s:Envelope>";
}

}  // namespace

TEST_F(ServicesTest, EventsAreCreatedChangedAndRemovedWithEverythingTheyOwn) {
    TestClient c(server->baseUrl());
    const CompetitionType event = c.create(QStringLiteral("Sommersportfest"), QDate(2026, 7, 3));
    EXPECT_GT(event.ID, 1);
    EXPECT_EQ(event.Date, QDate(2026, 7, 3));

    CompetitionInfoType changed;
    changed.Name = QStringLiteral("Sommersportfest 2026");
    changed.Date = QDate(2026, 7, 4);
    c.cms().modifyCompetition(event.ID, changed);
    c.cms().setBillingPrice(event.ID, 2.6);
    // The price is set as a double and read back as a float, hence the float comparison.
    EXPECT_FLOAT_EQ(c.drs().getBillingPrice(event.ID, PriceType::PER_ATHLETE).billingPrice, 2.6f);
    c.cms().setUiInfo(QStringLiteral("MetaData_CompetitionLocation"),
                      QStringLiteral("Sportplatz Süd"), event.ID, false);

    const CompetitionType other = c.create(QStringLiteral("Schulsportfest"));
    // Renaming the second event to the name the first one now holds must fault, and so must a name
    // that is only spaces.
    EXPECT_EQ(faultId([&] { c.cms().modifyCompetition(other.ID, changed); }), 2)
        << "a name that exists";
    EXPECT_EQ(faultId([&] { c.create(QStringLiteral("   ")); }), 206);

    // After removal, the name and the event's UI information are gone. Removing the event again,
    // or reading its price, faults.
    c.cms().removeCompetition(event.ID);
    EXPECT_FALSE(c.competitionNames().contains(changed.Name));
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("MetaData_CompetitionLocation"), event.ID).Value,
              QString())
        << "the event's UI information went with it";
    EXPECT_EQ(faultId([&] { c.cms().removeCompetition(event.ID); }), 203);
    EXPECT_EQ(faultId([&] { c.drs().getBillingPrice(event.ID, PriceType::PER_ATHLETE); }), 203);
}

TEST_F(ServicesTest, UiInformationAnswersOnePairPerKeyInOrder) {
    TestClient c(server->baseUrl());
    const int id = c.create(QStringLiteral("UI-Test")).ID;
    c.cms().setUiInfo(QStringLiteral("Disciplin_ResultFormat"), QStringLiteral("Points"), id,
                      false);
    c.cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Weit"), id, false);
    // Setting the same key for the same object a second time replaces the value, so the later
    // reads see "Lauf".
    c.cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Lauf"), id,
                      false);  // replaces
    c.cms().setUiInfo(QStringLiteral("Global"), QStringLiteral("ohne Objekt"), 0, false);

    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("Disciplin_ResultType"), id).Value,
              QStringLiteral("Lauf"));
    // A key that was never stored answers an empty value, not a fault.
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("nie gespeichert"), id).Value, QString());
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("Global"), 0).Value, QStringLiteral("ohne Objekt"));

    const std::vector<UiInfoKey> keys{{QStringLiteral("Disciplin_ResultType"), id},
                                      {QStringLiteral("Disciplin_ResultFormat"), id},
                                      {QStringLiteral("Disciplin_HeightList"), id}};
    // Answers one pair per requested key in request order. A key never set comes back with its key
    // echoed and an empty value.
    const auto pairs = c.drs().getUiInfos(keys);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].Value, QStringLiteral("Lauf"));
    EXPECT_EQ(pairs[1].Value, QStringLiteral("Points"));
    EXPECT_EQ(pairs[2].Key->Key, QStringLiteral("Disciplin_HeightList"));
    EXPECT_EQ(pairs[2].Value, QString());

    // An empty key lists the object's pairs. There are two, because the result type key holds a
    // single value after the replace.
    const auto all = c.drs().getUiInfos({UiInfoKey{QString(), id}});
    ASSERT_EQ(all.size(), 2u) << "an empty key lists every pair of the object";
    EXPECT_EQ(all[0].Key->AssotiatedId, id);

    // Storing UI information for an object id that does not exist faults.
    EXPECT_EQ(faultId([&] {
                  c.cms().setUiInfo(QStringLiteral("X"), QStringLiteral("y"), 987654, false);
              }),
              205);
}

TEST_F(ServicesTest, ProgramInformationAndExceptionTexts) {
    TestClient c(server->baseUrl());
    const auto version = c.pis().getBackendVersion().version;
    ASSERT_TRUE(version);
    EXPECT_EQ(std::tuple(version->majorVersion, version->minorVersion, version->buildNumber),
              std::tuple(2, 2, 13));

    struct Case {
        GenericPljVersion client;
        CompatibilityInformation expected;
    };
    // 3.7.1 and 4.0.0 are fully compatible, 3.6.9 is restricted, and 2.9.0 is not compatible.
    for (const Case& k : {Case{{3, 7, 1}, CompatibilityInformation::FULL},
                          Case{{4, 0, 0}, CompatibilityInformation::FULL},
                          Case{{3, 6, 9}, CompatibilityInformation::FEATURE_RESTRICTED},
                          Case{{2, 9, 0}, CompatibilityInformation::NO_COMPATIBILITY}}) {
        EXPECT_EQ(c.pis().getCompatibilityInformation(k.client), k.expected)
            << k.client.majorVersion << "." << k.client.minorVersion;
    }

    const auto texts = c.drs().getExceptionMessages(2);
    // Looks up a message by id in the fetched list. A missing id gives an empty string, so the
    // isEmpty checks below also catch absent ids.
    auto textOf = [&](int id) {
        for (const auto& t : texts) {
            if (t.ExceptionID == id)
                return t.ExceptionMessage;
        }
        return QString();
    };
    EXPECT_EQ(textOf(201), QStringLiteral("Operation nicht verfügbar: %s"));
    EXPECT_TRUE(textOf(2).contains(QStringLiteral("%s")));
    for (int id : {10, 13, 40, 41, 44, 45, 57, 61, 122, 143, 180, 183})
        EXPECT_FALSE(textOf(id).isEmpty()) << id;
    const auto languages = c.drs().getLanguages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages[0].LanguageId, 2);
}

TEST(ReportedVersionTest, CanBeChangedForTests) {
    // A separate server process is started here, because the reported version is a start option. A
    // minor version of 9 is expected from "1.9.4".
    ServerProcess server({QStringLiteral("--report-version"), QStringLiteral("1.9.4")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    auto pis = GetProgrammInfoWebService(false, server.serviceUrl("ProgrammInfoWebService"));
    EXPECT_EQ(pis->getBackendVersion().version->minorVersion, 9);
}

TEST_F(ServicesTest, BadInputGetsAFaultOrAnHttpErrorAndTheServerGoesOn) {
    const QString drs = server->serviceUrl("DataRetrievalService");
    // The SOAPAction header value matching getCompetitions, used for the valid request after each
    // bad one.
    const QByteArray action =
        "\"http://www.pellora-zevave.example/Pellora/Zevave/getCompetitions\"";
    struct Case {
        const char* what;
        QString url;
        QByteArray body;
        QByteArray soapAction;
        long status;
    };
    // Parse and dispatch errors answer 500 with a Fault body. An empty body answers 400, a body
    // over the limit 413, and an unknown service path 404.
    const Case cases[] = {
        {"malformed XML", drs, "<s:Envelope><unclosed>", {}, 500},
        {"not an envelope", drs, "<hello/>", {}, 500},
        {"unknown operation", drs, envelope("<noSuchOperation xmlns=\"x\"/>"), {}, 500},
        {"operation of another port type", drs, envelope("<createCompetition/>"), {}, 500},
        {"entity declaration",
         drs,
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"boom\">]><s:Envelope "
         "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><getUiInfo><Key>&e;</Key></"
         "getUiInfo>"
         "</s:Body></s:Envelope>",
         {},
         500},
        {"not a number",
         drs,
         envelope("<getBillingPrice><competitionId>abc</competitionId></getBillingPrice>"),
         {},
         500},
        {"wrong SOAPAction", drs, envelope("<getCompetitions/>"), "\"urn:x#deleteEverything\"",
         500},
        {"empty body", drs, {}, {}, 400},
        {"oversized body", drs, envelope(QByteArray(8000, ' ') + "<getCompetitions/>"), {}, 413},
        {"unknown service",
         server->serviceUrl("NoSuchService"),
         envelope("<getCompetitions/>"),
         {},
         404},
    };
    for (const Case& k : cases) {
        const RawReply reply = rawPost(k.url, k.body, k.soapAction);
        EXPECT_EQ(reply.status, k.status) << k.what << ": " << reply.body.toStdString();
        // Only 500 replies are checked for a Fault body. The other statuses carry no SOAP fault
        // expectation.
        if (k.status == 500) {
            EXPECT_TRUE(reply.body.contains("Fault")) << k.what;
        }
        // Right after: a valid request succeeds.
        const RawReply ok = rawPost(drs, envelope("<getCompetitions/>"), action);
        EXPECT_EQ(ok.status, 200) << "after " << k.what;
    }
}

TEST_F(ServicesTest, StaticPagesNeverLeaveTheWebroot) {
    const QString base =
        QStringLiteral("http://127.0.0.1:%1/PLJWebClient/static/").arg(server->port());
    const RawReply index = rawGet(base);
    EXPECT_EQ(index.status, 200);
    EXPECT_TRUE(index.body.contains("<html"));
    // Relative paths, plain or percent-encoded, must not reach files outside the static folder,
    // and a missing file is also 404.
    for (const char* path : {"../../CMakeCache.txt", "%2e%2e/%2e%2e/etc/passwd",
                             "..%2f..%2fPelloraRorareServer", "nothing-here.html"}) {
        EXPECT_EQ(rawGet(base + QLatin1String(path)).status, 404) << path;
    }
    // A path outside the static prefix is not served either.
    EXPECT_EQ(rawGet(QStringLiteral("http://127.0.0.1:%1/etc/passwd").arg(server->port())).status,
              404);
}

TEST(DiscoveryTest, AnswersTheQuestionOnLoopback) {
    // The test's own reply port: bound first, handed to the server.
    const int replySocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(replySocket, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 lets the system choose a free port, and getsockname reads the chosen port
    // back.
    ASSERT_EQ(::bind(replySocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(replySocket, reinterpret_cast<sockaddr*>(&addr), &len);
    const int replyPort = ntohs(addr.sin_port);

    // With discovery port 0 the server picks its own port, which the test then reads through
    // discoveryPort.
    ServerProcess server({QStringLiteral("--discovery-port"), QStringLiteral("0"),
                          QStringLiteral("--discovery-reply-port"), QString::number(replyPort)});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    ASSERT_GT(server.discoveryPort(), 0);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(quint16(server.discoveryPort()));
    // The unknown datagram is sent first. The first datagram received must be the answer to the
    // question, so the noise must not produce a reply that arrives before it.
    const QByteArray noise = "Hallo?";
    ::sendto(replySocket, noise.constData(), size_t(noise.size()), 0,
             reinterpret_cast<sockaddr*>(&to), sizeof to);
    const QByteArray question = "PelloraRorare_Server_Discovery";
    ::sendto(replySocket, question.constData(), size_t(question.size()), 0,
             reinterpret_cast<sockaddr*>(&to), sizeof to);

    pollfd pfd{replySocket, POLLIN, 0};
    // Waits at most 5 seconds. 1 means the reply socket became readable.
    ASSERT_EQ(::poll(&pfd, 1, 5000), 1);
    char buffer[256];
    const ssize_t n = ::recv(replySocket, buffer, sizeof buffer, 0);
    ::close(replySocket);
    // The reply carries the server's HTTP port after the "#".
    EXPECT_EQ(QByteArray(buffer, int(n)),
              "PelloraRorare_Server_Hello:http#" + QByteArray::number(server.port()));
}
