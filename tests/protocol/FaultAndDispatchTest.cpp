// Faults as the caller sees them, bad input on either side, and the server's dispatch of
// requests to the handlers of its operations.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ProtocolTestSupport.h"
#include "protocol/AllPortTypes.h"
#include "protocol/SoapDispatcher.h"

namespace plj::ws {
namespace {

using test::child;
using test::envelopeText;
using test::fragment;
using test::Outcome;
using test::outcomeOf;
using test::reparse;
using test::serviceElement;

// Builds a whole envelope text around a single operation element, so a test can state a request or
// an answer as only its operation name and inner parameter XML.
QByteArray operationText(const QByteArray& name, const QByteArray& inner) {
    return envelopeText(serviceElement(name, inner));
}

// ---- Faults ----

TEST(Faults, FaultWithApplicationDetailReachesTheCallerWithItsIdAndParameters) {
    // The server fault carries a detail with application id 1234 and two parameters. After the
    // round trip, that detail must appear as one PljRuntimeException element in the service
    // namespace, with one ExceptionParameters element per parameter, in the given order.
    const SoapFault fault{SoapFault::Code::Server, u"Startnummer 17 ist bereits vergeben"_qs,
                          EPlExceptionDetail{1234, {u"17"_qs, u"Max Muster"_qs}}};
    // reparse serialises the envelope and parses it again, so the assertions check what a peer
    // would actually read rather than the tree built in memory.
    const SoapEnvelope env = reparse(fault.toEnvelope());
    ASSERT_TRUE(env.isFault());
    EXPECT_EQ(test::faultText(env).code, u"soapenv:Server"_qs);
    EXPECT_EQ(
        fragment(child(env.content(), "detail")),
        u"<detail><PljRuntimeException xmlns=\"http://www.pellora-zevave.example/Pellora/Zevave/\">"
        "<ExceptionID>1234</ExceptionID><ExceptionParameters>17</ExceptionParameters>"
        "<ExceptionParameters>Max Muster</ExceptionParameters></PljRuntimeException></detail>"_qs);

    // decodeResponse throws on a fault envelope instead of returning a value. outcomeOf catches
    // what it throws and records the kind, message, exception id and parameters, so the test can
    // compare each of them.
    const Outcome o = outcomeOf([&] { decodeResponse<das::setBibToAthlete>(env); });
    EXPECT_EQ(o.kind, Outcome::Kind::PljFault);
    EXPECT_EQ(o.message, fault.faultString);
    EXPECT_EQ(o.exceptionId, 1234);
    EXPECT_EQ(o.parameters, (std::vector<QString>{u"17"_qs, u"Max Muster"_qs}));
}

TEST(Faults, FaultWithoutDetailIsAPlainErrorWithTheFaultString) {
    // std::nullopt as the detail means no detail element is written at all, not even an empty one,
    // as the next assertion checks.
    const SoapFault fault{SoapFault::Code::Server, u"Interner Fehler"_qs, std::nullopt};
    const SoapEnvelope env = reparse(fault.toEnvelope());
    EXPECT_EQ(child(env.content(), "detail"), nullptr);
    const Outcome o = outcomeOf([&] { decodeResponse<drs::getAthletes>(env); });
    // With no application detail, the caller sees a plain SoapError carrying only the fault
    // string, not a PljFault. kindName makes a failed comparison print a readable kind.
    EXPECT_EQ(o.kind, Outcome::Kind::SoapError) << test::kindName(o.kind);
    EXPECT_EQ(o.message, u"Interner Fehler"_qs);
}

// These fault texts are written by hand, the way other writers may produce them. Elements are
// matched by local name, so a prefixed detail element is still recognised.
TEST(Faults, FaultsOfOtherWritersAreReadByLocalName) {
    struct Case {
        const char* what;
        QByteArray fault;
        Outcome::Kind kind;
        QString message;
        int id;
        std::vector<QString> parameters;
    };
    // The namespace is held as a QByteArray so it can be spliced into the literal fault texts with
    // +.
    const QByteArray ns = kServiceNs;
    // In every case an id of 0 and no parameters mean no application detail was taken from the
    // fault. The first case also has an extra Stack child in the detail, which must not stop the
    // id and parameters being read.
    const Case cases[] = {
        {"detail with a prefix",
         "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>Nicht "
         "erlaubt</faultstring>"
         "<detail><p:PljRuntimeException xmlns:p=\"" +
             ns +
             "\"><ExceptionID>5</ExceptionID>"
             "<ExceptionParameters>Riege "
             "3</ExceptionParameters><Stack>x</Stack></p:PljRuntimeException></detail>"
             "</soapenv:Fault>",
         Outcome::Kind::PljFault,
         u"Nicht erlaubt"_qs,
         5,
         {u"Riege 3"_qs}},
        {"other detail only",
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>NullPointerException</"
         "faultstring>"
         "<detail><stackTrace>at x</stackTrace></detail></soapenv:Fault>",
         Outcome::Kind::SoapError,
         u"NullPointerException"_qs,
         0,
         {}},
        // A detail that does not decode does not hide the fault: the caller gets its text.
        {"detail with an exception id that is not a number",
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Die Disziplin gibt "
         "es nicht</faultstring>"
         "<detail><p:PljRuntimeException xmlns:p=\"" +
             ns +
             "\"><ExceptionID>1x3</ExceptionID>"
             "<ExceptionParameters>x</ExceptionParameters></p:PljRuntimeException></detail>"
             "</soapenv:Fault>",
         Outcome::Kind::SoapError,
         u"Die Disziplin gibt es nicht"_qs,
         0,
         {}},
        {"fault string with markup characters",
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>a &lt; b &amp; "
         "c</faultstring>"
         "</soapenv:Fault>",
         Outcome::Kind::SoapError,
         u"a < b & c"_qs,
         0,
         {}},
    };
    // Each case is parsed from its raw text with SoapEnvelope::parse, so the XML reaches the
    // decoder exactly as written. SCOPED_TRACE tags any failure with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = outcomeOf(
            [&] { decodeResponse<drs::getClubs>(SoapEnvelope::parse(envelopeText(c.fault))); });
        // The order of checks is kind, then message, then id, then parameters. The streamed
        // kindName shows the actual kind whenever the first check fails.
        EXPECT_EQ(o.kind, c.kind) << test::kindName(o.kind);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.exceptionId, c.id);
        EXPECT_EQ(o.parameters, c.parameters);
    }
}

// ---- Bad input ----

QByteArray withDoctype(const QByteArray& doctype, const QByteArray& body) {
    // The function relies on envelopeText starting with exactly this declaration.
    // mid(declaration.size()) drops that copy, so the doctype lands directly after the single
    // declaration and before the envelope. If envelopeText began differently, the slice would cut
    // into the envelope itself.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    return declaration + doctype + envelopeText(body).mid(declaration.size());
}

// A document type that defines entities nested a few levels (a billion times "lol" if
// expanded): it must be refused as a whole, never expanded.
QByteArray entityBomb(const QByteArray& operation, const QByteArray& element) {
    // Entity e0 is "lol", and each of e1 to e9 is ten references to the entity one level below. e9
    // would therefore expand to 10^9 copies of "lol", which is 3 × 10^9 characters.
    QByteArray dtd = "<!DOCTYPE soapenv:Envelope [<!ENTITY e0 \"lol\">";
    // Nine levels of nesting are built; for example, e1 is "&e0;" written ten times in a row.
    for (int i = 1; i <= 9; ++i) {
        dtd += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&e" + QByteArray::number(i - 1) + ';';
        dtd += "\">";
    }
    dtd += "]>";
    // Only e9 is referenced, once, as the text of the given element inside the operation element.
    // A parser that expands it would have to build the full 10^9-fold text.
    return withDoctype(dtd, serviceElement(operation, '<' + element + ">&e9;</" + element + '>'));
}

// A request the server must reject: the port type it is sent to, the raw body bytes, and a
// fragment that the fault string must contain.
struct BadRequest {
    const char* what;
    PortType port;
    QByteArray body;
    QString faultContains;
};

// The cases fail at successive stages: XML parsing, envelope and body structure, document types,
// operation lookup within the port type, and value decoding down to a field nested inside an
// object.
std::vector<BadRequest> badRequests() {
    // A document type with a plain internal entity must be reported with the document-type
    // message. The entity bomb and the external entity only have to be reported as invalid XML.
    // addAthlete belongs to DataAquisition, so sent to DataRetrieval it counts as an unknown
    // operation there.
    const QByteArray soap = kSoapEnvNs;
    return {
        {"malformed XML", PortType::DataRetrieval,
         "<soapenv:Envelope xmlns:soapenv=\"" + soap + "\"><soapenv:Body><getAthletes>",
         u"Ungültiges XML"_qs},
        {"not XML at all", PortType::DataRetrieval, "Hallo Server", u"Ungültiges XML"_qs},
        {"empty request", PortType::DataRetrieval, "", u"Ungültiges XML"_qs},
        {"not an envelope", PortType::DataRetrieval, serviceElement("getAthletes", ""),
         u"kein SOAP-Envelope"_qs},
        {"envelope without body", PortType::DataRetrieval,
         "<soapenv:Envelope xmlns:soapenv=\"" + soap + "\"/>", u"SOAP-Body fehlt"_qs},
        {"empty body", PortType::DataRetrieval, envelopeText(""), u"SOAP-Body ist leer"_qs},
        {"document type with an entity", PortType::DataRetrieval,
         withDoctype("<!DOCTYPE soapenv:Envelope [<!ENTITY k \"EXPANDIERT\">]>",
                     serviceElement("getUiInfo", "<Key>&k;</Key>")),
         u"Dokumenttyp"_qs},
        {"entity bomb", PortType::DataRetrieval, entityBomb("getUiInfo", "Key"),
         u"Ungültiges XML"_qs},
        {"external entity", PortType::DataRetrieval,
         withDoctype("<!DOCTYPE soapenv:Envelope [<!ENTITY f SYSTEM \"file:///etc/hostname\">]>",
                     serviceElement("getUiInfo", "<Key>&f;</Key>")),
         u"Ungültiges XML"_qs},
        {"unknown operation", PortType::DataRetrieval, operationText("getNothing", ""),
         u"Unbekannte Operation \"getNothing\" für DataRetrievalService"_qs},
        {"operation of another port type", PortType::DataRetrieval, operationText("addAthlete", ""),
         u"Unbekannte Operation \"addAthlete\""_qs},
        {"text where a number belongs", PortType::DataRetrieval,
         operationText("getAthletes", "<CompetitionID>abc</CompetitionID>"),
         u"\"CompetitionID\""_qs},
        {"unknown enumeration name", PortType::DisciplinSetup,
         operationText("setParticipantListLock", "<disciplinID>4</disciplinID><lock>OPEN</lock>"),
         u"\"lock\""_qs},
        {"impossible date", PortType::CompetitionManagement,
         operationText("importCompetition",
                       "<CompetitionName>A</CompetitionName>"
                       "<CompetitionDate>2024-13-45</CompetitionDate><XmlStream/>"),
         u"\"CompetitionDate\""_qs},
        {"bad value deep inside an object", PortType::DataAquisition,
         operationText("addAthlete",
                       "<AthleteInfo><Bib>1</Bib><Gender>Divers</Gender></AthleteInfo>"),
         u"\"Gender\""_qs},
    };
}

// Handlers are registered for every operation the bad requests name, including the ones that
// decode badly. A request that slipped past validation would therefore raise calls above 0, rather
// than ending in a missing-handler fault.
TEST(BadInput, ServerAnswersEveryBadRequestWithAClientFaultAndCallsNoHandler) {
    int calls = 0;
    SoapDispatcher dispatcher;
    // auto&&... accepts whatever parameters the operation has, so the handler only has to return
    // the right response type.
    dispatcher.on<drs::getAthletes>([&](ServerCall&, auto&&...) {
        ++calls;
        return getAthletesResponse{};
    });
    dispatcher.on<drs::getUiInfo>([&](ServerCall&, const QString&, int) {
        ++calls;
        return getUiInfoResponse{};
    });
    // This handler returns nothing, and the dispatcher accepts a void handler for this operation.
    dispatcher.on<dss::setParticipantListLock>([&](ServerCall&, int, LockType) { ++calls; });
    dispatcher.on<cms::importCompetition>([&](ServerCall&, auto&&...) {
        ++calls;
        return importCompetitionResponse{};
    });
    dispatcher.on<das::addAthlete>([&](ServerCall&, auto&&...) {
        ++calls;
        return addAthleteResponse{};
    });

    for (const BadRequest& r : badRequests()) {
        SCOPED_TRACE(r.what);
        std::optional<SoapEnvelope> answer;
        // dispatch must not throw for any of these inputs; it has to answer with a fault envelope.
        // The answer is reparsed so that the fault is checked in the form it is sent.
        ASSERT_NO_THROW(answer.emplace(reparse(dispatcher.dispatch(r.port, r.body))));
        ASSERT_TRUE(answer->isFault());
        const test::FaultText f = test::faultText(*answer);
        // The Client code blames the request. Failures inside handlers use the Server code, as the
        // Dispatch tests show.
        EXPECT_EQ(f.code, u"soapenv:Client"_qs);
        EXPECT_TRUE(f.string.contains(r.faultContains)) << f.string.toStdString();
        // The replacement text of the test entity must never appear in the fault, which shows the
        // entity was not expanded into the message.
        EXPECT_FALSE(f.string.contains(u"EXPANDIERT"_qs));
    }
    EXPECT_EQ(calls, 0);
}

// This is the client side of bad input: each broken answer to getAthleteInfo must raise a
// DecodeError whose message names what is wrong.
TEST(BadInput, ClientRaisesDecodeErrorsNamingWhatIsWrong) {
    struct Case {
        const char* what;
        QByteArray answer;
        QString messageContains;
    };
    const Case cases[] = {
        {"malformed XML", envelopeText("<getAthleteInfoResponse>").left(60), u"Ungültiges XML"_qs},
        {"document type with an entity",
         withDoctype("<!DOCTYPE soapenv:Envelope [<!ENTITY k \"EXPANDIERT\">]>",
                     serviceElement("getAthleteInfoResponse",
                                    "<Athlete><Name><givenName>&k;</givenName></Name></Athlete>")),
         u"Dokumenttyp"_qs},
        {"entity bomb", entityBomb("getAthleteInfoResponse", "Zusatz"), u"Ungültiges XML"_qs},
        {"answer of another operation", operationText("getTeamInfoResponse", ""),
         u"Unerwartete Antwort des Servers auf getAthleteInfo"_qs},
        {"empty body", envelopeText(""), u"Unerwartete Antwort des Servers auf getAthleteInfo"_qs},
        {"text where a number belongs",
         operationText("getAthleteInfoResponse", "<Athlete><AthleteID>abc</AthleteID></Athlete>"),
         u"Ungültiger Wert \"abc\" im Element \"AthleteID\" (erwartet: ganze Zahl)"_qs},
        {"unknown enumeration name",
         operationText("getAthleteInfoResponse", "<Athlete><Gender>Divers</Gender></Athlete>"),
         u"Ungültiger Wert \"Divers\" im Element \"Gender\" (erwartet: Wert von GenderType)"_qs},
        {"impossible date",
         operationText("getAthleteInfoResponse",
                       "<Competition><Date>2024-13-45</Date></Competition>"),
         u"Ungültiger Wert \"2024-13-45\" im Element \"Date\" (erwartet: Datum)"_qs},
    };
    // Both an answer of another operation and an empty body must yield the "Unerwartete Antwort"
    // message, so the decoder checks the body's element against the expected response. Bad values
    // are reported with the offending text, the element name and the expected type.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o =
            outcomeOf([&] { decodeResponse<drs::getAthleteInfo>(SoapEnvelope::parse(c.answer)); });
        EXPECT_EQ(o.kind, Outcome::Kind::DecodeError) << test::kindName(o.kind);
        EXPECT_TRUE(o.message.contains(c.messageContains)) << o.message.toStdString();
    }
}

// ---- Dispatch ----

TEST(Dispatch, HandlerGetsTheArgumentsAndItsResultIsTheAnswer) {
    // This is a full round trip through the dispatcher alone: the request is encoded, dispatched
    // as bytes, and the answer is decoded again.
    SoapDispatcher dispatcher;
    // The handler receives the decoded parameters in the operation's order, and parameters that
    // may be absent arrive as std::optional.
    dispatcher.on<drs::getAthletes>([](ServerCall&, int competition, int ageClass, int team,
                                       int bib, const std::optional<StringSearchType>& givenName,
                                       const std::optional<StringSearchType>& surName,
                                       int discipline) {
        EXPECT_EQ(competition, 1);
        EXPECT_EQ(ageClass, 2);
        EXPECT_EQ(team, 0);
        EXPECT_EQ(bib, 0);
        EXPECT_EQ(givenName, std::optional(StringSearchType{u"Le"_qs, true}));
        // surName was encoded as an empty optional and must still be empty when it reaches the
        // handler.
        EXPECT_FALSE(surName.has_value());
        EXPECT_EQ(discipline, 0);
        AthleteType a;
        a.AthleteID = 10;
        a.Name = AthleteNameType{u"Lena"_qs, u"Berg"_qs};
        AthleteType b;
        b.AthleteID = 11;
        b.Bib = {5, 6};
        // Both athletes are built with only some fields set. The decoded answer must keep b's two
        // Bib values, and the name set only on a.
        return getAthletesResponse{a, b};
    });
    // hasHandler looks up by port type and operation name; getTeams has no registered handler.
    EXPECT_TRUE(dispatcher.hasHandler(PortType::DataRetrieval, "getAthletes"));
    EXPECT_FALSE(dispatcher.hasHandler(PortType::DataRetrieval, "getTeams"));

    const SoapEnvelope request = encodeRequest<drs::getAthletes>(
        WriteMode::OmitEmpty, 1, 2, 0, 0, std::optional(StringSearchType{u"Le"_qs, true}),
        std::optional<StringSearchType>(), 0);
    const SoapEnvelope answer =
        reparse(dispatcher.dispatch(PortType::DataRetrieval, request.toBytes()));
    const getAthletesResponse athletes = decodeResponse<drs::getAthletes>(answer);
    ASSERT_EQ(athletes.size(), 2u);
    // Name is an optional field, which is why it is accessed through ->.
    EXPECT_EQ(athletes[0].Name->surName, u"Berg"_qs);
    EXPECT_EQ(athletes[1].Bib, (std::vector<int>{5, 6}));
}

// The operation element is sent empty, so every parameter of modifyAthlete is missing from the
// request.
TEST(Dispatch, MissingParametersReachTheHandlerAsInitialValues) {
    SoapDispatcher dispatcher;
    bool called = false;
    // auto&&... rest takes the remaining parameters. The size check below pins their number at 7,
    // so the handler receives 11 arguments in all.
    dispatcher.on<das::modifyAthlete>([&](ServerCall&, int athlete,
                                          const std::optional<AthleteInfoDataType>& info,
                                          bool removeTeam, int team, auto&&... rest) {
        called = true;
        // Missing parameters take their types' initial values: 0 for ints, false for bools, and an
        // empty optional.
        EXPECT_EQ(athlete, 0);
        EXPECT_FALSE(info.has_value());
        EXPECT_FALSE(removeTeam);
        EXPECT_EQ(team, 0);
        EXPECT_EQ(sizeof...(rest), 7u);
    });
    const SoapEnvelope answer =
        dispatcher.dispatch(PortType::DataAquisition, operationText("modifyAthlete", ""));
    EXPECT_TRUE(called);
    EXPECT_FALSE(answer.isFault());
    // The handler returns void, yet the answer must still decode as a valid modifyAthlete
    // response.
    EXPECT_NO_THROW(decodeResponse<das::modifyAthlete>(reparse(answer)));

    // An element the operation does not have is no missing parameter: a misspelt name would
    // otherwise reach the handler as its initial value.
    called = false;
    // An element the operation does not declare is rejected with a Client fault that names both
    // the element and the operation. The handler is not reached.
    const SoapEnvelope unknown = reparse(dispatcher.dispatch(
        PortType::DataAquisition, operationText("modifyAthlete", "<Unbekannt>1</Unbekannt>")));
    EXPECT_FALSE(called);
    const test::FaultText f = test::faultText(unknown);
    EXPECT_EQ(f.code, u"soapenv:Client"_qs);
    EXPECT_EQ(f.string, u"Unbekanntes Element \"Unbekannt\" in \"modifyAthlete\""_qs);
}

TEST(Dispatch, OperationWithoutHandlerAnswersFault201) {
    // The dispatcher is const and has no handlers, so dispatch is callable on a const dispatcher.
    const SoapDispatcher dispatcher;
    const SoapEnvelope answer = reparse(dispatcher.dispatch(
        PortType::DataRetrieval, encodeRequest<drs::getTeams>(WriteMode::OmitEmpty, 1, 0,
                                                              std::optional<StringSearchType>(), 0)
                                     .toBytes()));
    // A missing handler is reported with the Server code. It still carries a detail, so the caller
    // sees a PljFault whose id kNotAvailableId equals 201 and whose only parameter is the
    // operation's name.
    EXPECT_EQ(test::faultText(answer).code, u"soapenv:Server"_qs);
    const Outcome o = outcomeOf([&] { decodeResponse<drs::getTeams>(answer); });
    EXPECT_EQ(o.kind, Outcome::Kind::PljFault);
    EXPECT_EQ(o.exceptionId, SoapDispatcher::kNotAvailableId);
    EXPECT_EQ(o.exceptionId, 201);
    EXPECT_EQ(o.message, u"Operation nicht verfügbar: getTeams"_qs);
    EXPECT_EQ(o.parameters, std::vector<QString>{u"getTeams"_qs});
}

// Each kind of exception a handler throws maps to a fault. PljFault keeps its id and parameters
// under the Server code. Any other std::exception yields its text under the Server code with no
// detail. DecodeError yields the Client code.
TEST(Dispatch, WhatAHandlerThrowsBecomesTheFault) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString code;
        QString message;
        int id;
        std::vector<QString> parameters;
    };
    const Case cases[] = {
        {"application fault",
         [] { throw PljFault(u"Startnummer vergeben"_qs, 1234, {u"17"_qs}); },
         u"soapenv:Server"_qs,
         u"Startnummer vergeben"_qs,
         1234,
         {u"17"_qs}},
        {"any other exception",
         [] { throw std::runtime_error("Datenbank gesperrt"); },
         u"soapenv:Server"_qs,
         u"Datenbank gesperrt"_qs,
         0,
         {}},
        {"a value the handler cannot read",
         [] { throw DecodeError(u"Ungültige Riege"_qs); },
         u"soapenv:Client"_qs,
         u"Ungültige Riege"_qs,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dispatcher is made for each case. Its handler captures the case by reference and
        // runs the case's fail function, whatever the arguments are.
        SoapDispatcher dispatcher;
        dispatcher.on<das::setBibToAthlete>([&](ServerCall&, auto&&...) { c.fail(); });
        const SoapEnvelope answer = reparse(dispatcher.dispatch(
            PortType::DataAquisition,
            encodeRequest<das::setBibToAthlete>(WriteMode::OmitEmpty, 3, 17, false, false, false)
                .toBytes()));
        EXPECT_EQ(test::faultText(answer).code, c.code);
        const Outcome o = outcomeOf([&] { decodeResponse<das::setBibToAthlete>(answer); });
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.exceptionId, c.id);
        EXPECT_EQ(o.parameters, c.parameters);
    }
}

// importCompetition and importCompetitionShort are dispatched to the one handler registered for
// the long form. hasParameter reports whether the request actually contained CompetitionName.
TEST(Dispatch, ServerCallTellsTheTwoFormsOfAnOperationApart) {
    SoapDispatcher dispatcher;
    struct Seen {
        bool hasName = false;
        QString name;
        QDate date;
        QString stream;
    };
    std::vector<Seen> seen;
    dispatcher.on<cms::importCompetition>(
        [&](ServerCall& call, const QString& name, const QDate& date, const QString& stream) {
            seen.push_back({call.hasParameter("CompetitionName"), name, date, stream});
            // The handler returns the number of calls so far as the CompetitionID. The first
            // answer therefore carries 1 and the second carries 2, which shows which call produced
            // each answer.
            return importCompetitionResponse{int(seen.size())};
        });

    const SoapEnvelope full = encodeRequest<cms::importCompetition>(
        WriteMode::OmitEmpty, u"Sportfest"_qs, QDate(2024, 6, 3), u"<Competition/>"_qs);
    const SoapEnvelope brief =
        encodeRequest<cms::importCompetitionShort>(WriteMode::OmitEmpty, u"<Competition/>"_qs);
    EXPECT_EQ(decodeResponse<cms::importCompetition>(
                  reparse(dispatcher.dispatch(PortType::CompetitionManagement, full.toBytes())))
                  .CompetitionID,
              1);
    EXPECT_EQ(decodeResponse<cms::importCompetitionShort>(
                  reparse(dispatcher.dispatch(PortType::CompetitionManagement, brief.toBytes())))
                  .CompetitionID,
              2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].hasName);
    EXPECT_EQ(seen[0].name, u"Sportfest"_qs);
    EXPECT_EQ(seen[0].date, QDate(2024, 6, 3));
    // The short form has no CompetitionName element, so name arrives empty, while the stream is
    // still passed through.
    EXPECT_FALSE(seen[1].hasName);
    EXPECT_TRUE(seen[1].name.isEmpty());
    EXPECT_EQ(seen[1].stream, u"<Competition/>"_qs);

    // The same for setResult: the long form's handler also reads the short form.
    std::vector<std::pair<bool, std::optional<LaneHeatType>>> results;
    // The handler for setResult also receives setResultShort requests. The short request lacks
    // removeAmbiguousResults, and hasParameter reports that absence.
    dispatcher.on<das::setResult>([&](ServerCall& call, int, int, bool,
                                      const std::optional<LaneHeatType>& laneHeat, auto&&...) {
        results.emplace_back(call.hasParameter("removeAmbiguousResults"), laneHeat);
        return setResultResponse{};
    });
    // The dispatch results are discarded here; only what the handler records in results is
    // checked.
    dispatcher.dispatch(PortType::DataAquisition,
                        encodeRequest<das::setResult>(WriteMode::OmitEmpty, 7, 101, true,
                                                      std::optional<LaneHeatType>(), 0, 0,
                                                      std::optional<ResultType>(), 1)
                            .toBytes());
    dispatcher.dispatch(PortType::DataAquisition,
                        encodeRequest<das::setResultShort>(WriteMode::OmitEmpty, 7, 0,
                                                           std::optional(LaneHeatType{2, 4}), 0, 0,
                                                           std::optional<ResultType>(), 1)
                            .toBytes());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].first);
    // The long request sends an empty LaneHeatType, and the short one sends {2, 4}. Each must
    // arrive unchanged, in the order the requests were sent.
    EXPECT_FALSE(results[0].second.has_value());
    EXPECT_FALSE(results[1].first);
    EXPECT_EQ(results[1].second, std::optional(LaneHeatType{2, 4}));
}

// dispatch is split into parse and invoke, so the host can set a context on the ServerCall between
// the two steps.
TEST(Dispatch, HandlerSeesTheRequestHeaderAndTheHostsContext) {
    SoapDispatcher dispatcher;
    dispatcher.on<drs::getCompetitions>([](ServerCall& call) {
        // The handler reads the raw request header; session is null when no Session element is
        // present.
        const xmlNode* session = child(call.request().header(), "Session");
        CompetitionType c;
        c.Name = session == nullptr ? QString() : xml::text(session);
        // context<int>() yields the int whose address was passed to setContext, which is 77 here.
        c.ID = call.context<int>();
        return getCompetitionsResponse{c};
    });
    const QByteArray body =
        envelopeText(serviceElement("getCompetitions", ""),
                     QByteArray("<Session xmlns=\"") + kHeaderNs + "\">sitzung-42</Session>");
    // parse returns a variant. On success it holds a Request, which carries the envelope, the
    // operation and info about the operation.
    auto parsed = dispatcher.parse(PortType::DataRetrieval, body);
    ASSERT_TRUE(std::holds_alternative<SoapDispatcher::Request>(parsed));
    const auto& request = std::get<SoapDispatcher::Request>(parsed);
    EXPECT_STREQ(request.info->name, "getCompetitions");
    // The ServerCall is built from the parsed request, and the host's state is handed over by
    // address before invoke runs the handler.
    ServerCall call(request.envelope, request.operation);
    int hostState = 77;
    call.setContext(&hostState);
    const getCompetitionsResponse answer =
        decodeResponse<drs::getCompetitions>(reparse(dispatcher.invoke(request, call)));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].Name, u"sitzung-42"_qs);
    EXPECT_EQ(answer[0].ID, 77);
}

}  // namespace
}  // namespace plj::ws
