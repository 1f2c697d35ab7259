// Proxies over the libcurl transport against a small HTTP endpoint on 127.0.0.1 that answers
// through a real SoapDispatcher: proxy -> HTTP -> dispatcher -> handler and back.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "LoopbackHttpServer.h"
#include "ProtocolTestSupport.h"
#include "protocol/AllPortTypes.h"
#include "protocol/CurlTransport.h"
#include "protocol/SoapDispatcher.h"

namespace plj::ws {
namespace {

using test::LoopbackHttpServer;
using test::Outcome;
using test::outcomeOf;

// This is the path prefix of every service address used against the loopback server.
const QString kServices = u"/PelloraRorare/services/"_qs;

// Adds an element with text to the envelope's header, in the header namespace.
void addHeaderElement(SoapEnvelope& env, const char* name, const QString& text) {
    // ensureHeader supplies a Header element for the new child. xmlNewNs with a null prefix
    // declares kHeaderNs as the child's default namespace, so the element lands in the header
    // namespace without a prefix.
    xmlNodePtr e = xml::appendTextElement(env.ensureHeader(), name, text);
    xmlSetNs(e, xmlNewNs(e, BAD_CAST kHeaderNs, nullptr));
}

QString headerText(const SoapEnvelope& env, const char* name) {
    return xml::text(test::child(env.header(), name));
}

// The server side of the endpoint: the port type from the path's last segment, the answer from
// the dispatcher (a fault with status 500), optionally with a header added to every answer.
class SoapEndpoint {
public:
    SoapDispatcher dispatcher;
    QString responseTransaction;  // when set, answers carry a "Transaction" header element

    // The trailing slash is stripped first, so ".../DataRetrievalService/" and
    // ".../DataRetrievalService" both resolve by their last segment, "DataRetrievalService".
    LoopbackHttpServer::Response answer(const LoopbackHttpServer::Request& r) const {
        QByteArray path = r.target;
        if (path.endsWith('/'))
            path.chop(1);
        const PortTypeInfo* port = portTypeByService(path.mid(path.lastIndexOf('/') + 1));
        // An unknown service or any method other than POST gets an HTML 404 page instead of a SOAP
        // answer.
        if (port == nullptr || r.method != "POST")
            return {404, "<html>Nicht gefunden</html>", "text/html"};
        // dispatch answers bad requests with a fault envelope, so no exception handling is needed
        // here.
        SoapEnvelope envelope = dispatcher.dispatch(port->port, r.body);
        if (!responseTransaction.isEmpty())
            addHeaderElement(envelope, "Transaction", responseTransaction);
        // Fault envelopes go out with status 500 and all other answers with 200. The two-field
        // Response leaves the content type to its default.
        return {envelope.isFault() ? 500 : 200, envelope.toBytes()};
    }
};

// endpoint is declared before server, so server is destroyed first. This stops the server's
// callback before the endpoint it reads goes away.
class HttpProxy : public testing::Test {
protected:
    SoapEndpoint endpoint;
    LoopbackHttpServer server{
        [this](const LoopbackHttpServer::Request& r) { return endpoint.answer(r); }};

    // The default tail gives the address a trailing slash; passing {} gives an address without
    // one.
    QString address(const char* service, const QString& tail = u"/"_qs) const {
        return server.url(kServices + QLatin1String(service) + tail);
    }
};

TEST_F(HttpProxy, CallTravelsAsSoapPostAndTheHandlersAnswerComesBack) {
    // The answer is derived from the arguments, so the arguments must have travelled intact.
    // Competition 4 becomes AthleteID 400, and the search name "Le" becomes "Lena".
    endpoint.dispatcher.on<drs::getAthletes>([](ServerCall&, int competition, int, int, int,
                                                const std::optional<StringSearchType>& givenName,
                                                auto&&...) {
        AthleteType a;
        a.AthleteID = competition * 100;
        a.Name = AthleteNameType{givenName ? givenName->Name + u"na"_qs : QString(), u"Berg"_qs};
        a.Bib = {7, 8};
        return getAthletesResponse{a};
    });
    CurlTransport transport(WriteMode::OmitEmpty);
    const auto proxy = GetDataRetrievalPortType(false, address("DataRetrievalService"), &transport);

    const getAthletesResponse athletes =
        proxy->getAthletes(4, 0, 0, 0, StringSearchType{u"Le"_qs, false}, std::nullopt, 0);
    ASSERT_EQ(athletes.size(), 1u);
    EXPECT_EQ(athletes[0].AthleteID, 400);
    EXPECT_EQ(athletes[0].Name->givenName, u"Lena"_qs);
    EXPECT_EQ(athletes[0].Bib, (std::vector<int>{7, 8}));

    // The server records every request it receives, which lets the test check the exact HTTP
    // request the proxy made.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const LoopbackHttpServer::Request& r = requests[0];
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(r.target, QByteArray("/PelloraRorare/services/DataRetrievalService/"));
    // SOAPAction is the service namespace followed by the operation name, wrapped in double
    // quotes.
    EXPECT_EQ(r.header("SOAPAction"),
              QByteArray("\"http://www.pellora-zevave.example/Pellora/Zevave/getAthletes\""));
    EXPECT_EQ(r.header("Content-Type"), QByteArray("text/xml"));
    EXPECT_TRUE(r.header("Accept").contains("text/xml"));
    EXPECT_FALSE(r.hasHeader("User-Agent"));
    EXPECT_FALSE(r.hasHeader("Expect"));
    // The HTTP body must be byte-identical to encodeRequest called with the same write mode and
    // arguments.
    EXPECT_EQ(r.body,
              encodeRequest<drs::getAthletes>(WriteMode::OmitEmpty, 4, 0, 0, 0,
                                              std::optional(StringSearchType{u"Le"_qs, false}),
                                              std::optional<StringSearchType>(), 0)
                  .toBytes());
    EXPECT_FALSE(r.body.contains("SurName"));  // null, left out by this transport
}

// A proxy made without a transport creates its own, in Explicit mode. In that mode an empty
// QString is written as an empty element, and the handler receives it as empty.
TEST_F(HttpProxy, ProxyWithoutTransportWritesEmptyValuesExplicitly) {
    QString seenValue = u"unset"_qs;
    endpoint.dispatcher.on<cms::setUiInfo>(
        [&](ServerCall&, const QString&, const QString& value, int, bool) { seenValue = value; });
    endpoint.dispatcher.on<pis::getCompatibilityInformation>(
        [](ServerCall&, const std::optional<GenericPljVersion>& version) {
            return version && version->majorVersion == 3
                       ? CompatibilityInformation::FULL
                       : CompatibilityInformation::NO_COMPATIBILITY;
        });

    const auto management =
        GetCompetitionManagementPortType(false, address("CompetitionManagementService", {}));
    EXPECT_EQ(management->transport().writeMode(), WriteMode::Explicit);
    management->setUiInfo(u"Farbe"_qs, QString(), 5, false);
    EXPECT_TRUE(seenValue.isEmpty());

    // ProgrammInfoWebService is constructed directly with a null transport. The SOAPAction check
    // below shows its requests use a different namespace from the other services.
    ProgrammInfoWebService info(address("ProgrammInfoWebService"), nullptr);
    // The handler answers FULL only for major version 3, so the version argument must have arrived
    // intact.
    EXPECT_EQ(info.getCompatibilityInformation(GenericPljVersion{3, 7, 1}),
              CompatibilityInformation::FULL);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].body.contains("<Value/>")) << requests[0].body.toStdString();
    EXPECT_EQ(requests[1].header("SOAPAction"),
              QByteArray("\"http://www.pellora-zevave.example/Pellora/Programinfo/"
                         "getCompatibilityInformation\""));
}

TEST_F(HttpProxy, FaultAnswersReachTheCaller) {
    // The handler puts bib before athlete in the parameters. The call (3, 17) therefore comes back
    // as {"17", "3"}.
    endpoint.dispatcher.on<das::setBibToAthlete>([](ServerCall&, int athlete, int bib, auto&&...) {
        throw PljFault(u"Startnummer bereits vergeben"_qs, 1234,
                       {QString::number(bib), QString::number(athlete)});
    });
    CurlTransport transport(WriteMode::OmitEmpty);
    const auto acquisition =
        GetDataAquisitionPortType(false, address("DataAquisitionService"), &transport);
    const Outcome bibTaken =
        outcomeOf([&] { acquisition->setBibToAthlete(3, 17, false, false, false); });
    EXPECT_EQ(bibTaken.kind, Outcome::Kind::PljFault) << bibTaken.message.toStdString();
    EXPECT_EQ(bibTaken.exceptionId, 1234);
    EXPECT_EQ(bibTaken.parameters, (std::vector<QString>{u"17"_qs, u"3"_qs}));
    EXPECT_EQ(bibTaken.message, u"Startnummer bereits vergeben"_qs);

    // A second call of the same proxy: an operation the server does not offer.
    const Outcome missing = outcomeOf([&] { acquisition->shiftRanking(1, 1, 3, -1); });
    EXPECT_EQ(missing.kind, Outcome::Kind::PljFault);
    EXPECT_EQ(missing.exceptionId, 201);
    EXPECT_EQ(missing.message, u"Operation nicht verfügbar: shiftRanking"_qs);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].header("SOAPAction"),
              QByteArray("\"http://www.pellora-zevave.example/Pellora/Zevave/shiftRanking\""));
}

// The beforeSend hook edits each request envelope before it is sent. The afterReceive hook sees
// each answer envelope before it is decoded.
TEST_F(HttpProxy, HooksSeeTheOutgoingAndIncomingEnvelopes) {
    endpoint.dispatcher.on<drs::getCompetitions>([](ServerCall& call) {
        CompetitionType c;
        c.Name = headerText(call.request(), "Session");
        return getCompetitionsResponse{c};
    });
    // Every answer from the endpoint now carries a Transaction header element with the text tx-9.
    endpoint.responseTransaction = u"tx-9"_qs;

    CurlTransport transport(WriteMode::OmitEmpty);
    transport.setBeforeSend(
        [](SoapEnvelope& request) { addHeaderElement(request, "Session", u"sitzung-1"_qs); });
    std::vector<QString> transactions;
    transport.setAfterReceive(
        [&](SoapEnvelope& answer) { transactions.push_back(headerText(answer, "Transaction")); });

    const auto proxy = GetDataRetrievalPortType(false, address("DataRetrievalService"), &transport);
    // The handler echoes the Session header into Name. A result of sitzung-1 therefore proves the
    // beforeSend hook changed the request that was sent.
    const getCompetitionsResponse competitions = proxy->getCompetitions();
    ASSERT_EQ(competitions.size(), 1u);
    EXPECT_EQ(competitions[0].Name, u"sitzung-1"_qs);
    EXPECT_EQ(transactions, std::vector<QString>{u"tx-9"_qs});

    // A fault answer passes the hook too.
    EXPECT_EQ(outcomeOf([&] { proxy->getLanguages(); }).exceptionId, 201);
    // The fault answer also passed afterReceive, so a second tx-9 was recorded.
    EXPECT_EQ(transactions, (std::vector<QString>{u"tx-9"_qs, u"tx-9"_qs}));

    // The request as the server recorded it carries the Session element, in the header namespace.
    const SoapEnvelope sent = SoapEnvelope::parse(server.requests().at(0).body);
    EXPECT_EQ(headerText(sent, "Session"), u"sitzung-1"_qs);
    EXPECT_TRUE(xml::inNamespace(test::child(sent.header(), "Session"), kHeaderNs));
}

// Every failure at the HTTP or content level must surface as either a SoapError or a DecodeError
// with a readable message.
TEST(HttpTransportFailures, EveryFailureIsAnErrorWithAReadableText) {
    const QByteArray faultWithoutDetail =
        SoapFault{SoapFault::Code::Server, u"Datenbank gesperrt"_qs, std::nullopt}
            .toEnvelope()
            .toBytes();
    // The canned answers are keyed by request target. canned.at throws for any target not in the
    // map.
    const std::map<QByteArray, LoopbackHttpServer::Response> canned = {
        {"/html404", {404, "<html><body>Not Found</body></html>", "text/html"}},
        {"/text500", {500, "Internal Server Error", "text/plain"}},
        {"/garbage200", {200, "<<<kein XML", "text/xml"}},
        {"/notfault500",
         {500, encodeResponse<drs::getCompetitions>(getCompetitionsResponse{}).toBytes()}},
        {"/fault500", {500, faultWithoutDetail}},
        {"/wrongAnswer200", {200, encodeResponse<drs::getClubs>(getClubsResponse{}).toBytes()}},
    };
    LoopbackHttpServer server(
        [&](const LoopbackHttpServer::Request& r) { return canned.at(r.target); });
    // closedPort supplies a port on which no server listens, so the connection is refused.
    const QString refused =
        QStringLiteral("http://127.0.0.1:%1/PelloraRorare/services/DataRetrievalService")
            .arg(LoopbackHttpServer::closedPort());

    struct Case {
        const char* what;
        QString address;
        Outcome::Kind kind;
        QString messageContains;
    };
    // A status of 500 with a non-fault body is reported as an HTTP error. A status of 500 with a
    // real fault yields the fault string. A status of 200 with unparsable or mismatched content is
    // a DecodeError.
    const Case cases[] = {
        {"connection refused", refused, Outcome::Kind::SoapError,
         u"Verbindung zu "_qs + refused + u" fehlgeschlagen"_qs},
        {"error status with a page", server.url(u"/html404"_qs), Outcome::Kind::SoapError,
         u"HTTP-Fehler 404"_qs},
        {"error status with text", server.url(u"/text500"_qs), Outcome::Kind::SoapError,
         u"HTTP-Fehler 500"_qs},
        {"success with garbage", server.url(u"/garbage200"_qs), Outcome::Kind::DecodeError,
         u"Ungültiges XML"_qs},
        {"error status with an answer that is no fault", server.url(u"/notfault500"_qs),
         Outcome::Kind::SoapError, u"HTTP-Fehler 500"_qs},
        {"fault without detail", server.url(u"/fault500"_qs), Outcome::Kind::SoapError,
         u"Datenbank gesperrt"_qs},
        {"answer of another operation", server.url(u"/wrongAnswer200"_qs),
         Outcome::Kind::DecodeError, u"Unerwartete Antwort des Servers auf getCompetitions"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh transport and proxy are made for each case, so no case depends on the state left
        // by an earlier one.
        CurlTransport transport(WriteMode::OmitEmpty);
        const auto proxy = GetDataRetrievalPortType(false, c.address, &transport);
        const Outcome o = outcomeOf([&] { proxy->getCompetitions(); });
        EXPECT_EQ(o.kind, c.kind) << test::kindName(o.kind) << ": " << o.message.toStdString();
        EXPECT_TRUE(o.message.contains(c.messageContains)) << o.message.toStdString();
    }
}

TEST(ProxyFactories, EmptyAddressFallsBackToTheLocalServerAndTransportsAreOwnedOnlyWhenMade) {
    const QString base = u"http://localhost:8080/PelloraRorare/services/"_qs;
    // With an empty address, every factory falls back to the local base URL plus its service name.
    // Only ProgrammInfoWebService keeps a trailing slash.
    EXPECT_EQ(GetDataRetrievalPortType(false, QString())->address(),
              base + u"DataRetrievalService"_qs);
    EXPECT_EQ(GetCompetitionManagementPortType(false, QString())->address(),
              base + u"CompetitionManagementService"_qs);
    EXPECT_EQ(GetDataAquisitionPortType(false, QString())->address(),
              base + u"DataAquisitionService"_qs);
    EXPECT_EQ(GetCupSetupPortType(false, QString())->address(), base + u"CupSetupService"_qs);
    EXPECT_EQ(GetUiStorePortType(false, QString())->address(), base + u"UiExchangeService"_qs);
    EXPECT_EQ(GetUiRetrievalPortType(false, QString())->address(), base + u"UiRetrievalService"_qs);
    EXPECT_EQ(GetProgrammInfoWebService(false, QString())->address(),
              base + u"ProgrammInfoWebService/"_qs);

    const QString given = u"http://127.0.0.1:1/PelloraRorare/services/ToolingService/"_qs;
    CurlTransport worker(WriteMode::OmitEmpty);
    // A proxy given a transport keeps the given address and uses that very transport object, as
    // the address comparison shows.
    const auto tooling = GetToolingPortType(false, given, &worker);
    EXPECT_EQ(tooling->address(), given);
    EXPECT_EQ(&tooling->transport(), &worker);

    // Called without a transport, the factory makes a separate one for the proxy, in Explicit
    // write mode.
    const auto own = GetToolingPortType(true, given);
    EXPECT_NE(&own->transport(), &worker);
    EXPECT_EQ(own->transport().writeMode(), WriteMode::Explicit);
}

}  // namespace
}  // namespace plj::ws
