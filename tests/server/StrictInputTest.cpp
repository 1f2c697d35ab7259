// Requests whose values do not parse or whose elements the message does not have: the real
// server answers a client fault that names the element and the text, and stores nothing.
#include <gtest/gtest.h>

#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Adds no members to ServerTestSuite, which takes the fixture itself as its template argument.
class StrictInputTest : public ServerTestSuite<StrictInputTest> {};

// Wraps a fragment in a SOAP 1.1 envelope with the prefix s; the fragment goes in verbatim, so the
// cases can send misspelt elements and unparsable values byte for byte.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" +
           body + "</s:Body></s:Envelope>";
}

// Decimal text of n for splicing ids into raw XML, e.g. 42 becomes "42".
QByteArray number(int n) {
    return QByteArray::number(n);
}

}  // namespace

TEST_F(StrictInputTest, ValuesThatDoNotParseAndUnknownElementsAreClientFaultsNamingThem) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Strenge Prüfung"));
    ParticipantBuilder p(e);
    const AgeClassType ac = e.ageClass(QStringLiteral("W11"));
    const DisciplinType jump =
        e.discipline(QStringLiteral("Weitsprung"), ac.AgeClassID, QStringLiteral("Distance"));
    // The athlete is entered in the long jump, so the well-formed setResult at the end is accepted
    // and each faulty request below can fail only for its own flaw.
    const int athlete = p.athlete(QStringLiteral("Mia"), QStringLiteral("Roth"), {4}).AthleteID;
    p.enter(jump.DisciplinID, athlete, 1);

    // A setResult that would be valid with `result` as its DiscResult.
    const auto setResult = [&](const QByteArray& result, const QByteArray& more = {}) {
        // `more` lands between AthleteId and DiscResult as a sibling parameter of setResult, while
        // `result` fills DiscResult itself; e.g. setResult(r, "<TeamId>12x</TeamId>") adds TeamId
        // to the operation, not to the result object.
        return envelope("<setResult><DisciplinID>" + number(jump.DisciplinID) +
                        "</DisciplinID><AthleteId>" + number(athlete) + "</AthleteId>" + more +
                        "<DiscResult>" + result + "</DiscResult><Attempt>1</Attempt></setResult>");
    };
    const QString das = server->serviceUrl("DataAquisitionService");
    const QString drs = server->serviceUrl("DataRetrievalService");
    const QString cms = server->serviceUrl("CompetitionManagementService");
    const QByteArray event = number(e.event());
    // element is the name the fault must quote; text, when not empty, must appear in the reply as
    // well, and unknown elements leave it empty because only their name is checked.
    struct Case {
        const char* what;
        QString url;
        QByteArray body;
        QByteArray element;
        QByteArray text;
    };
    // 4294967297 is 2^32 + 1, so cut to 32 bits it would read as 1 and look like a valid id; the
    // date case is February 29 of a year that is not a leap year.
    const Case cases[] = {
        {"misspelt member of a nested object",
         das,
         setResult("<Type>Distance</Type><DistanceInMeters>4.12</DistanceInMeters>"),
         "DistanceInMeters",
         {}},
        {"parameter the operation does not have",
         das,
         setResult("<Type>Distance</Type><DistanceInMeter>4.12</DistanceInMeter>",
                   "<Versuch>1</Versuch>"),
         "Versuch",
         {}},
        {"enumeration name of another language", das,
         setResult("<Type>Weite</Type><DistanceInMeter>4.12</DistanceInMeter>"), "Type", "Weite"},
        {"number with a decimal comma", das,
         setResult("<Type>Distance</Type><DistanceInMeter>4,12</DistanceInMeter>"),
         "DistanceInMeter", "4,12"},
        {"boolean in German", das,
         setResult("<Type>Distance</Type><DistanceInMeter>4.12</DistanceInMeter>",
                   "<removeAmbiguousResults>ja</removeAmbiguousResults>"),
         "removeAmbiguousResults", "ja"},
        {"integer with trailing text", das,
         setResult("<Type>Distance</Type><DistanceInMeter>4.12</DistanceInMeter>",
                   "<TeamId>12x</TeamId>"),
         "TeamId", "12x"},
        {"text for an integer", drs,
         envelope("<getBillingPrice><competitionId>abc</competitionId><priceType>PER_ATHLETE</"
                  "priceType></getBillingPrice>"),
         "competitionId", "abc"},
        {"integer beyond 32 bits", drs,
         envelope("<getBillingPrice><competitionId>4294967297</competitionId></getBillingPrice>"),
         "competitionId", "4294967297"},
        {"impossible date", cms,
         envelope("<createCompetition><CompetitionInfo><Name>Schaltjahr</Name><Date>2026-02-29</"
                  "Date></CompetitionInfo></createCompetition>"),
         "Date", "2026-02-29"},
        {"misspelt member of a request object",
         cms,
         envelope("<createCompetition><CompetitionInfo><Name>Tippfehler</Name><Datum>2026-06-12</"
                  "Datum></CompetitionInfo></createCompetition>"),
         "Datum",
         {}},
        {"parameter in another letter case",
         drs,
         envelope("<getResultTable><ResultProviderID>" + number(jump.DisciplinID) +
                  "</ResultProviderID><ResultProviderId>1</ResultProviderId></getResultTable>"),
         "ResultProviderId",
         {}},
    };
    for (const Case& k : cases) {
        // Each failure inside this iteration carries the case's description, so a failed check
        // names its case.
        SCOPED_TRACE(k.what);
        const RawReply reply = rawPost(k.url, k.body);
        // A SOAP 1.1 fault comes with HTTP status 500; the reply body is printed on failure.
        EXPECT_EQ(reply.status, 500) << reply.body.toStdString();
        // Matching only ":Client</faultcode>" accepts whichever namespace prefix the server puts
        // on the fault code.
        EXPECT_TRUE(reply.body.contains(":Client</faultcode>")) << reply.body.toStdString();
        // The element name may appear with its quotes escaped as &quot; inside the fault text or
        // with plain quotes, so either form passes.
        EXPECT_TRUE(reply.body.contains("&quot;" + k.element + "&quot;") ||
                    reply.body.contains("\"" + k.element + "\""))
            << reply.body.toStdString();
        if (!k.text.isEmpty()) {
            EXPECT_TRUE(reply.body.contains(k.text)) << reply.body.toStdString();
        }
    }

    // Nothing from the faulty requests may be stored: no result for the discipline and neither
    // competition named in the two createCompetition cases.
    EXPECT_TRUE(p.results(jump.DisciplinID).empty()) << "no result was stored";
    const QStringList names = c.competitionNames();
    EXPECT_FALSE(names.contains(QStringLiteral("Schaltjahr")));
    EXPECT_FALSE(names.contains(QStringLiteral("Tippfehler")));

    // The same request, spelt right, is stored; omitted members keep their defaults.
    const RawReply good =
        rawPost(das, setResult("<Type>Distance</Type><DistanceInMeter>4.12</DistanceInMeter>"));
    // The control request differs from the first case only in the member's spelling, so status 200
    // shows the earlier faults came from spelling and parsing alone; the stored entry carries the
    // athlete, 1 and 4.12 from the request.
    EXPECT_EQ(good.status, 200) << good.body.toStdString();
    EXPECT_EQ(p.results(jump.DisciplinID),
              (std::vector<ParticipantBuilder::Entry>{{athlete, 1, 4.12}}));
}
