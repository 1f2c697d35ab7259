// The XML the services exchange, compared with short expected fragments: element names,
// inline and wrapped arrays, empty and null members in both write modes, the lexical forms of
// simple values, the two forms of overloaded operations, and answers.

#include <gtest/gtest.h>

#include <QLocale>
#include <functional>

#include "ProtocolTestSupport.h"
#include "protocol/AllPortTypes.h"

namespace plj::ws {
namespace {

using test::child;
using test::childNames;
using test::envelopeText;
using test::fragment;
using test::readValue;
using test::reparse;
using test::serviceElement;
using test::writtenAs;

// The element at a path of local names below the body content ("" is the content itself).
const xmlNode* at(const SoapEnvelope& env, const QString& path) {
    // Each step uses child(), which passes null on, so a missing element anywhere makes the result
    // null; e.g. "ClubInfo/Comment" goes content, then ClubInfo, then Comment.
    const xmlNode* e = env.content();
    if (path.isEmpty())
        return e;
    for (const QString& name : path.split(QLatin1Char('/')))
        e = child(e, name.toUtf8().constData());
    return e;
}

// Discards the value so that one function-pointer type can hold readers for different T in the Bad
// table below.
template <class T>
void readAs(const QByteArray& elementXml) {
    readValue<T>(elementXml);
}

// Catches whatever the read throws and sorts it by kind, so tests can check both kind and message.
template <class T>
test::Outcome readOutcome(const QByteArray& elementXml) {
    return test::outcomeOf([&] { readValue<T>(elementXml); });
}

// ResultType's Type_ member is written as element Type, while ParameterType's Type_ is written as
// Type_ itself; each reader looks only at its own spelling.
TEST(WireFormat, ResultTypeUsesElementTypeWhileParameterTypeKeepsTypeUnderscore) {
    ResultType result;
    result.Type_ = ResultValueType::Time;
    result.TimeInSeconds = 12.5;
    result.Rank = 3;
    // The expected text also holds members not set above (DistanceInMeter 0, Info disq), which
    // OmitEmpty still writes.
    EXPECT_EQ(writtenAs("DiscResult", result, WriteMode::OmitEmpty),
              u"<DiscResult><Type>Time</Type><DistanceInMeter>0</DistanceInMeter>"
              "<TimeInSeconds>12.5</TimeInSeconds><Info>disq</Info><Rank>3</Rank></DiscResult>"_qs);
    // Read from "Type"; an element "Type_" means nothing to a result.
    EXPECT_EQ(readValue<ResultType>("<R><Type>Distance</Type><Type_>Rank</Type_></R>").Type_,
              ResultValueType::Distance);

    const ParameterType parameter{TypeEnumType::type_double, u"Faktor"_qs};
    EXPECT_EQ(writtenAs("Parameter", parameter, WriteMode::OmitEmpty),
              u"<Parameter><Type_>type_double</Type_><Name>Faktor</Name></Parameter>"_qs);
    // A parameter reads "Type_" (a bad value there is an error) and ignores "Type".
    EXPECT_EQ(readValue<ParameterType>("<P><Type>kaputt</Type><Name>x</Name></P>").Name, u"x"_qs);
    // A bad enumerator in Type_ must fail, and the message must quote the element name.
    const test::Outcome bad = readOutcome<ParameterType>("<P><Type_>kaputt</Type_></P>");
    EXPECT_EQ(bad.kind, test::Outcome::Kind::DecodeError);
    EXPECT_TRUE(bad.message.contains(u"\"Type_\""_qs)) << bad.message.toStdString();
}

TEST(WireFormat, AthleteBibsAreSiblingElementsInsideTheAthlete) {
    AthleteType athlete;
    athlete.Bib = {101, 102};
    athlete.Name = AthleteNameType{u"Lena"_qs, u"Berg"_qs};
    athlete.Gender = GenderType::FEMALE;
    athlete.YearOfBirth = 2012;
    athlete.AthleteID = 9;

    const SoapEnvelope env = test::writeProbe("Athlete", athlete, WriteMode::OmitEmpty);
    const xmlNode* e = child(env.content(), "Athlete");
    // Bibs are repeated sibling elements with no wrapper; CustomBarcode and Barcode appear though
    // not set here.
    EXPECT_EQ(childNames(e),
              (QStringList{u"Bib"_qs, u"Bib"_qs, u"Name"_qs, u"Gender"_qs, u"YearOfBirth"_qs,
                           u"CustomBarcode"_qs, u"AthleteID"_qs, u"Barcode"_qs}));
    EXPECT_TRUE(fragment(e).startsWith(u"<Athlete><Bib>101</Bib><Bib>102</Bib><Name>"_qs))
        << fragment(e).toStdString();
    AthleteType back;
    codec::read(e, back);
    EXPECT_EQ(back, athlete);

    // With no bibs, even Explicit writes no Bib element, since an inline array has no wrapper to
    // mark as empty.
    athlete.Bib.clear();
    for (const WriteMode mode : {WriteMode::OmitEmpty, WriteMode::Explicit}) {
        const SoapEnvelope noBibs = test::writeProbe("Athlete", athlete, mode);
        EXPECT_FALSE(childNames(child(noBibs.content(), "Athlete")).contains(u"Bib"_qs));
    }
}

TEST(WireFormat, TeamIdsOfAnAssignedResultAreItemsInOneWrapper) {
    AssignedResultType result;
    result.Type_ = ResultValueType::Rank;
    result.TeamId = {3, 4};
    const SoapEnvelope env = test::writeProbe("Result", result, WriteMode::OmitEmpty);
    const xmlNode* e = child(env.content(), "Result");
    // Unlike Bib, TeamId is one wrapper element with item children, so exactly one TeamId child
    // appears.
    EXPECT_EQ(childNames(e).count(u"TeamId"_qs), 1);
    EXPECT_EQ(fragment(child(e, "TeamId")), u"<TeamId><item>3</item><item>4</item></TeamId>"_qs);

    const AssignedResultType back = readValue<AssignedResultType>(
        "<R><Type>Rank</Type><TeamId><item>3</item><item>4</item></TeamId></R>");
    EXPECT_EQ(back.TeamId, (std::vector<int>{3, 4}));
    EXPECT_EQ(back.Type_, ResultValueType::Rank);
}

TEST(WireFormat, EmptyAndNullValuesAreLeftOutOrWrittenExplicitlyByMode) {
    using Build = std::function<SoapEnvelope(WriteMode)>;
    // Name stays nullopt, giving the null object member nested inside a parameter for the case
    // below.
    AthleteInfoDataType unnamed;  // Name is null
    unnamed.Bib = {5};
    // The empty comment feeds the "empty text member" case.
    const ClubInfoDataType club{{u"TSV"_qs, QString()}, QString()};
    struct Case {
        const char* what;
        Build build;
        QString path;
        QString omitEmpty;  // empty: no element
        QString explicitForm;
    };
    // Each row gives the expected fragment for each mode; an empty omitEmpty means the element
    // must be absent.
    const Case cases[] = {
        {"empty text parameter",
         [](WriteMode m) {
             // Empty text is left out by OmitEmpty and written as an empty element, not xsi:nil,
             // by Explicit.
             return encodeRequest<cms::setUiInfo>(m, u"Farbe"_qs, QString(), 5, false);
         },
         u"Value"_qs,
         {},
         u"<Value/>"_qs},
        {"false and 0 are values, never left out",
         [](WriteMode m) {
             // OmitEmpty leaves out only empty and null values, so false and 0 are still written.
             return encodeRequest<cms::setUiInfo>(m, u"Farbe"_qs, QString(), 0, false);
         },
         u"ValueAsId"_qs, u"<ValueAsId>false</ValueAsId>"_qs, u"<ValueAsId>false</ValueAsId>"_qs},
        {"null object parameter",
         [](WriteMode m) {
             // A null optional object is marked with xsi:nil in Explicit mode.
             return encodeRequest<das::modifyAthlete>(m, 7, std::optional<AthleteInfoDataType>(),
                                                      false, 0, false, false, false, false, false,
                                                      false, 12);
         },
         u"AthleteInfo"_qs,
         {},
         u"<AthleteInfo xsi:nil=\"true\"/>"_qs},
        {"empty array parameter",
         [](WriteMode m) { return encodeRequest<das::flipAthleteNames>(m, IDTypes{}); },
         u"athleteIds"_qs,
         {},
         u"<athleteIds xsi:nil=\"true\"/>"_qs},
        {"null date parameter",
         [](WriteMode m) {
             // An invalid QDate counts as a null date.
             return encodeRequest<cms::importCompetition>(m, u"Sportfest"_qs, QDate(), u"<x/>"_qs);
         },
         u"CompetitionDate"_qs,
         {},
         u"<CompetitionDate xsi:nil=\"true\"/>"_qs},
        {"empty text member",
         [&](WriteMode m) { return encodeRequest<das::addClub>(m, 1, std::optional(club)); },
         u"ClubInfo/Comment"_qs,
         {},
         u"<Comment/>"_qs},
        {"null object member",
         [&](WriteMode m) {
             return encodeRequest<das::addAthlete>(m, std::optional(unnamed), 0, 1, false, 0);
         },
         u"AthleteInfo/Name"_qs,
         {},
         u"<Name xsi:nil=\"true\"/>"_qs},
    };
    for (const Case& c : cases) {
        for (const WriteMode mode : {WriteMode::OmitEmpty, WriteMode::Explicit}) {
            SCOPED_TRACE(testing::Message()
                         << c.what
                         << (mode == WriteMode::OmitEmpty ? ", OmitEmpty" : ", Explicit"));
            // Reparsed so the check sees what a peer would receive.
            const SoapEnvelope env = reparse(c.build(mode));
            const QString& expected = mode == WriteMode::OmitEmpty ? c.omitEmpty : c.explicitForm;
            // A missing element compares as empty text, which is how the omitEmpty column states
            // "left out".
            const xmlNode* e = at(env, c.path);
            EXPECT_EQ(e == nullptr ? QString() : fragment(e), expected);
        }
    }
}

TEST(WireFormat, NilElementsReadAsNullAndPresentOnesAsObjects) {
    // Covers a nil object, an empty present object, a partial object and a nil integer in one
    // read.
    const AthleteType athlete = readValue<AthleteType>(
        "<Athlete><Team xsi:nil=\"true\"/><Club/><Name><givenName>Ida</givenName></Name>"
        "<YearOfBirth xsi:nil=\"true\"/></Athlete>");
    EXPECT_FALSE(athlete.Team.has_value());
    // An empty element is present and reads as a default object, unlike xsi:nil.
    ASSERT_TRUE(athlete.Club.has_value());  // present, though empty
    EXPECT_EQ(*athlete.Club, ClubShortType{});
    ASSERT_TRUE(athlete.Name.has_value());
    EXPECT_EQ(athlete.Name->givenName, u"Ida"_qs);
    // A nil int reads as 0, its initial value.
    EXPECT_EQ(athlete.YearOfBirth, 0);

    // The server reads a plain transport's request with a null parameter as null.
    const SoapEnvelope request = reparse(encodeRequest<das::modifyAthlete>(
        WriteMode::Explicit, 7, std::optional<AthleteInfoDataType>(), false, 0, false, false, false,
        false, false, false, 12));
    // Indices follow modifyAthlete's parameter order: 0 the first int, 1 the optional info, 10 the
    // last int.
    const auto args = decodeRequest<das::modifyAthlete>(request.content());
    EXPECT_EQ(std::get<0>(args), 7);
    EXPECT_FALSE(std::get<1>(args).has_value());
    EXPECT_EQ(std::get<10>(args), 12);
}

template <class E>
void expectEnumSpelling(E value, const QString& text) {
    SCOPED_TRACE(text.toStdString());
    // Checks both directions so that the written and read spellings cannot drift apart.
    EXPECT_EQ(writtenAs("E", value, WriteMode::OmitEmpty), u"<E>"_qs + text + u"</E>"_qs);
    EXPECT_EQ(readValue<E>("<E>" + text.toUtf8() + "</E>"), value);
}

TEST(WireFormat, EnumerationsTravelAsTheirExactNames) {
    expectEnumSpelling(GenderType::NotSpecified, u"NotSpecified"_qs);
    expectEnumSpelling(SquadAssignmentType::teamDistributed, u"teamDistributed"_qs);
    expectEnumSpelling(LockType::LOCKED, u"LOCKED"_qs);
    expectEnumSpelling(ResultAssignmentType::byBib, u"byBib"_qs);
    expectEnumSpelling(ResultValueType::InfoString, u"InfoString"_qs);
    expectEnumSpelling(clientType::WEB_UI, u"WEB_UI"_qs);
    expectEnumSpelling(CompatibilityInformation::NO_COMPATIBILITY, u"NO_COMPATIBILITY"_qs);

    // Wrong case, an unknown name, two names and a number must all fail rather than map to some
    // enumerator.
    for (const QByteArray text : {"Divers", "locked", "MALE FEMALE", "3"}) {
        SCOPED_TRACE(text.toStdString());
        const test::Outcome o = readOutcome<GenderType>("<Gender>" + text + "</Gender>");
        EXPECT_EQ(o.kind, test::Outcome::Kind::DecodeError);
        // The message must name both the element and the enumeration type.
        EXPECT_TRUE(o.message.contains(u"\"Gender\""_qs) && o.message.contains(u"GenderType"_qs))
            << o.message.toStdString();
    }
}

TEST(WireFormat, DatesAndTimesUseTheXsdForms) {
    EXPECT_EQ(writtenAs("Date", QDate(2024, 5, 17), WriteMode::OmitEmpty),
              u"<Date>2024-05-17</Date>"_qs);
    // Seconds are always written; milliseconds only when nonzero, as three digits.
    EXPECT_EQ(writtenAs("Time", QTime(8, 30), WriteMode::OmitEmpty), u"<Time>08:30:00</Time>"_qs);
    EXPECT_EQ(writtenAs("Time", QTime(8, 30, 0, 250), WriteMode::OmitEmpty),
              u"<Time>08:30:00.250</Time>"_qs);

    // A time-zone suffix is accepted and the wall-clock value kept.
    for (const QByteArray text :
         {"2024-05-17", " 2024-05-17 ", "2024-05-17Z", "2024-05-17+02:00", "2024-05-17-05:00"}) {
        SCOPED_TRACE(text.toStdString());
        // Whitespace and any zone suffix are accepted; the zone is dropped, not applied, so -05:00
        // still gives 17 May.
        EXPECT_EQ(readValue<QDate>("<Date>" + text + "</Date>"), QDate(2024, 5, 17));
    }
    // A one-digit fraction like .5 means 500 ms.
    const std::pair<QByteArray, QTime> times[] = {
        {"08:30:00", QTime(8, 30)},
        {"08:30:00Z", QTime(8, 30)},
        {"08:30:00+01:00", QTime(8, 30)},
        {"08:30:00.5", QTime(8, 30, 0, 500)},
        {"08:30:00.250-05:00", QTime(8, 30, 0, 250)},
    };
    for (const auto& [text, time] : times) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(readValue<QTime>("<Time>" + text + "</Time>"), time);
    }

    // Out-of-range month and day, the dotted form, an unpadded month and an offset without colon
    // must be rejected.
    for (const QByteArray text :
         {"2024-13-45", "17.05.2024", "2024-5-17", "2024-05-17+0200", "heute"}) {
        SCOPED_TRACE(text.toStdString());
        // Read inside a containing type so the message can name the element "Date".
        const test::Outcome o =
            readOutcome<CompetitionInfoType>("<C><Date>" + text + "</Date></C>");
        EXPECT_EQ(o.kind, test::Outcome::Kind::DecodeError);
        EXPECT_TRUE(o.message.contains(u"\"Date\""_qs)) << o.message.toStdString();
    }
    // An unpadded hour, hour 25, an empty or non-digit fraction and missing seconds are rejected.
    for (const QByteArray text : {"8:30", "25:00:00", "08:30:00.", "08:30:00.x", "08:30"}) {
        SCOPED_TRACE(text.toStdString());
        const test::Outcome o =
            readOutcome<ScheduleItemInfoDataType>("<S><Time>" + text + "</Time></S>");
        EXPECT_EQ(o.kind, test::Outcome::Kind::DecodeError);
        EXPECT_TRUE(o.message.contains(u"\"Time\""_qs)) << o.message.toStdString();
    }
}

// TearDown resets the default locale so later tests do not run with German formatting and its
// decimal comma.
class WireFormatGermanLocale : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// German formatting uses a decimal comma; these prove writing and reading stay in the
// locale-independent XSD forms.
TEST_F(WireFormatGermanLocale, NumbersUseTheXsdFormsWhateverTheUsersLocale) {
    EXPECT_EQ(writtenAs("V", -17, WriteMode::OmitEmpty), u"<V>-17</V>"_qs);
    EXPECT_EQ(writtenAs("V", 1234.5, WriteMode::OmitEmpty), u"<V>1234.5</V>"_qs);
    EXPECT_EQ(writtenAs("V", 0.1, WriteMode::OmitEmpty), u"<V>0.1</V>"_qs);
    // 12.3f comes out as 12.3, the shortest text giving the same float, not its longer double
    // expansion.
    EXPECT_EQ(writtenAs("V", 12.3f, WriteMode::OmitEmpty), u"<V>12.3</V>"_qs);
    EXPECT_EQ(writtenAs("V", true, WriteMode::OmitEmpty), u"<V>true</V>"_qs);

    // Exponent form, surrounding whitespace and a leading plus are accepted, and 1 is a valid
    // boolean true.
    EXPECT_EQ(readValue<double>("<V>1e3</V>"), 1000.0);
    EXPECT_EQ(readValue<double>("<V> -0.25 </V>"), -0.25);
    EXPECT_EQ(readValue<int>("<V>+7</V>"), 7);
    EXPECT_EQ(readValue<bool>("<V>1</V>"), true);
    EXPECT_EQ(readValue<float>("<V>12.3</V>"), 12.3f);

    struct Bad {
        QByteArray xml;
        void (*read)(const QByteArray&);
    };
    // Trailing text, int overflow (99999999999 exceeds 2^31-1), fractions for int, decimal commas,
    // hex and "ja" for a boolean must all fail.
    const Bad bad[] = {
        {"<AthleteID>abc</AthleteID>", &readAs<int>},
        {"<AthleteID>12abc</AthleteID>", &readAs<int>},
        {"<AthleteID>99999999999</AthleteID>", &readAs<int>},
        {"<AthleteID>1.5</AthleteID>", &readAs<int>},
        {"<Value>1,5</Value>", &readAs<double>},
        {"<Value>0x10</Value>", &readAs<double>},
        {"<billingPrice>12,30</billingPrice>", &readAs<float>},
        {"<IsReadOnly>ja</IsReadOnly>", &readAs<bool>},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.xml.toStdString());
        const test::Outcome o = test::outcomeOf([&] { b.read(b.xml); });
        EXPECT_EQ(o.kind, test::Outcome::Kind::DecodeError);
        // For "<AthleteID>abc</AthleteID>", indexOf('>') is 10, so mid(1, 9) gives AthleteID,
        // which the message must quote.
        const QString element = QString::fromUtf8(b.xml.mid(1, b.xml.indexOf('>') - 1));
        EXPECT_TRUE(o.message.contains(u'"' + element + u'"')) << o.message.toStdString();
    }
}

// Values that a codec writing fewer digits (printf's 6, or float precision for doubles) would
// change on the way: every one must arrive bit for bit.
TEST(WireFormat, NumbersCrossTheWireAtFullPrecision) {
    // Each value needs more than six significant digits or more than float precision, or is the
    // smallest normal double, so any rounding on writing would change it.
    const double doubles[] = {12345.67,
                              0.1 + 0.2,
                              1.0 / 3.0,
                              9.87654321e-7,
                              123456789.125,
                              -4.0e21,
                              2.2250738585072014e-308};
    for (const double v : doubles) {
        // The hex float in the trace shows the exact bits of a failing value.
        SCOPED_TRACE(testing::Message() << std::hexfloat << v);
        const QString text = writtenAs("V", v, WriteMode::OmitEmpty);
        EXPECT_EQ(readValue<double>(text.toUtf8()), v) << text.toStdString();
    }
    // 16777215 is 2^24-1, which needs every bit of a float's 24-bit significand.
    for (const float v : {12.35f, 1.0f / 3.0f, 16777215.0f}) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << v);
        // The element name matters only for the text; writtenAs accepts any name.
        const QString text = writtenAs("billingPrice", v, WriteMode::OmitEmpty);
        EXPECT_EQ(readValue<float>(text.toUtf8()), v) << text.toStdString();
    }

    // A time of a long run inside a request, read as the server reads it.
    ResultType result;
    result.Type_ = ResultValueType::Time;
    result.TimeInSeconds = 12345.67;
    // With six-digit writing this time would arrive as 12345.7.
    const SoapEnvelope request = reparse(encodeRequest<das::setResult>(
        WriteMode::OmitEmpty, 7, 0, false, std::optional<LaneHeatType>(), 3, 0,
        std::optional(result), 1));
    EXPECT_EQ(fragment(child(child(request.content(), "DiscResult"), "TimeInSeconds")),
              u"<TimeInSeconds>12345.67</TimeInSeconds>"_qs);
    const auto args = decodeRequest<das::setResult>(request.content());
    // Index 6 is the optional result, the seventh argument given to encodeRequest.
    EXPECT_EQ(std::get<6>(args)->TimeInSeconds, 12345.67);
}

TEST(WireFormat, RequestIsOneOperationElementWithItsParametersInOrder) {
    const SoapEnvelope env =
        reparse(encodeRequest<cms::removeAthlete>(WriteMode::OmitEmpty, 42, true));
    // A plain request has no Header element and exactly one body child.
    EXPECT_EQ(env.header(), nullptr);
    EXPECT_EQ(childNames(env.body()), QStringList{u"removeAthlete"_qs});
    // Only the operation element declares the namespace; its parameters inherit it, so fragment()
    // shows none on them.
    EXPECT_EQ(fragment(env.content()),
              u"<removeAthlete xmlns=\"http://www.pellora-zevave.example/Pellora/Zevave/\">"
              "<AthleteID>42</AthleteID><forceRemove>true</forceRemove></removeAthlete>"_qs);

    // Array parameters are wrapped, their items named "item".
    const SoapEnvelope flip =
        reparse(encodeRequest<das::flipAthleteNames>(WriteMode::OmitEmpty, IDTypes{4, 5}));
    EXPECT_EQ(fragment(child(flip.content(), "athleteIds")),
              u"<athleteIds><item>4</item><item>5</item></athleteIds>"_qs);

    // The program information has its own namespace, for the operation and what is inside.
    const SoapEnvelope version = reparse(encodeRequest<pis::getCompatibilityInformation>(
        WriteMode::OmitEmpty, std::optional(GenericPljVersion{3, 7, 1})));
    // Both the operation and a member nested two levels down must be in the program-info
    // namespace.
    EXPECT_TRUE(xml::inNamespace(version.content(), kProgramInfoNs));
    EXPECT_TRUE(xml::inNamespace(child(child(version.content(), "FrontendVersion"), "buildNumber"),
                                 kProgramInfoNs));

    // The action is the port's namespace followed by the operation name, in quotes.
    EXPECT_EQ(soapAction(drs::getAthletes::port, drs::getAthletes::name),
              QByteArray("\"http://www.pellora-zevave.example/Pellora/Zevave/getAthletes\""));
    EXPECT_EQ(
        soapAction(pis::getBackendVersion::port, pis::getBackendVersion::name),
        QByteArray("\"http://www.pellora-zevave.example/Pellora/Programinfo/getBackendVersion\""));
}

TEST(WireFormat, BothFormsOfSetResultAreOneOperationAndDifferInTheirElements) {
    ResultType result;
    result.Type_ = ResultValueType::Distance;
    result.DistanceInMeter = 3.45;

    // By bib, through a worker transport: no lane and heat.
    const SoapEnvelope byBib = reparse(encodeRequest<das::setResult>(
        WriteMode::OmitEmpty, 7, 101, true, std::optional<LaneHeatType>(), 0, 0,
        std::optional(result), 1));
    // The null LaneHeat is left out in OmitEmpty, so the by-bib form has no LaneHeat element.
    EXPECT_EQ(test::nameOf(byBib.content()), QByteArray("setResult"));
    EXPECT_EQ(childNames(byBib.content()),
              (QStringList{u"DisciplinID"_qs, u"AthleteBib"_qs, u"removeAmbiguousResults"_qs,
                           u"AthleteId"_qs, u"TeamId"_qs, u"DiscResult"_qs, u"Attempt"_qs}));
    EXPECT_EQ(fragment(child(byBib.content(), "removeAmbiguousResults")),
              u"<removeAmbiguousResults>true</removeAmbiguousResults>"_qs);

    const SoapEnvelope byLane = reparse(encodeRequest<das::setResultShort>(
        WriteMode::OmitEmpty, 7, 0, std::optional(LaneHeatType{2, 4}), 0, 0, std::optional(result),
        1));
    EXPECT_EQ(test::nameOf(byLane.content()), QByteArray("setResult"));
    // The short form has no removeAmbiguousResults but LaneHeat in its place; the other six keep
    // their order.
    EXPECT_EQ(childNames(byLane.content()),
              (QStringList{u"DisciplinID"_qs, u"AthleteBib"_qs, u"LaneHeat"_qs, u"AthleteId"_qs,
                           u"TeamId"_qs, u"DiscResult"_qs, u"Attempt"_qs}));
    EXPECT_EQ(fragment(child(byLane.content(), "LaneHeat")),
              u"<LaneHeat><HeatNo>2</HeatNo><Lane>4</Lane></LaneHeat>"_qs);

    // Both forms share one SOAPAction, so only their elements tell them apart.
    EXPECT_EQ(soapAction(das::setResult::port, das::setResult::name),
              soapAction(das::setResultShort::port, das::setResultShort::name));
}

TEST(WireFormat, BothFormsOfImportCompetitionAreOneOperation) {
    const SoapEnvelope full = reparse(encodeRequest<cms::importCompetition>(
        WriteMode::OmitEmpty, u"Sportfest"_qs, QDate(2024, 6, 3), u"<Competition/>"_qs));
    const SoapEnvelope brief = reparse(
        encodeRequest<cms::importCompetitionShort>(WriteMode::OmitEmpty, u"<Competition/>"_qs));
    EXPECT_EQ(test::nameOf(full.content()), QByteArray("importCompetition"));
    EXPECT_EQ(test::nameOf(brief.content()), QByteArray("importCompetition"));
    EXPECT_EQ(childNames(full.content()),
              (QStringList{u"CompetitionName"_qs, u"CompetitionDate"_qs, u"XmlStream"_qs}));
    // The short form carries only the stream; the name and date are absent, not empty.
    EXPECT_EQ(childNames(brief.content()), QStringList{u"XmlStream"_qs});
    // The stream is text, escaped, not markup inside the request.
    EXPECT_EQ(fragment(child(brief.content(), "XmlStream")),
              u"<XmlStream>&lt;Competition/&gt;</XmlStream>"_qs);
    EXPECT_EQ(soapAction(cms::importCompetition::port, cms::importCompetition::name),
              soapAction(cms::importCompetitionShort::port, cms::importCompetitionShort::name));
}

TEST(WireFormat, SquadsAnswerRepeatsEachDuplicatePairInline) {
    auto squad = [](int id, const QString& name) {
        SquadType s;
        s.SquadID = id;
        s.CustomName = name;
        return s;
    };
    getSquadsResponse answer;
    answer.Squads = {squad(1, u"Rot"_qs), squad(2, u"Rot"_qs), squad(3, u"Blau"_qs),
                     squad(4, u"Blau"_qs)};
    // Each pair's third member is null and must be left out, leaving only Squad1 and Squad2.
    answer.DuplicateSquadCustomNames = {{squad(1, u"Rot"_qs), squad(2, u"Rot"_qs), std::nullopt},
                                        {squad(3, u"Blau"_qs), squad(4, u"Blau"_qs), std::nullopt}};

    const SoapEnvelope env = reparse(encodeResponse<drs::getSquads>(answer));
    EXPECT_EQ(test::nameOf(env.content()), QByteArray("getSquadsResponse"));
    // Arrays in answers are inline: four Squads siblings, then two DuplicateSquadCustomNames, none
    // wrapped.
    EXPECT_EQ(childNames(env.content()),
              (QStringList{u"Squads"_qs, u"Squads"_qs, u"Squads"_qs, u"Squads"_qs,
                           u"DuplicateSquadCustomNames"_qs, u"DuplicateSquadCustomNames"_qs}));
    EXPECT_EQ(childNames(child(env.content(), "DuplicateSquadCustomNames")),
              (QStringList{u"Squad1"_qs, u"Squad2"_qs}));
    EXPECT_EQ(decodeResponse<drs::getSquads>(env), answer);
}

TEST(WireFormat, CupAgeClassAnswerWithoutCompletedItemsHasNoSuchElement) {
    CupAgeClassType pending;
    pending.Name = u"U12"_qs;
    pending.AgeClassID = 8;
    getCupAgeClassesResponse answer;
    answer.PendingCupAgeClasses = {pending};
    const SoapEnvelope env = reparse(encodeResponse<crs::getCupAgeClasses>(answer));
    // An empty CompletedCupAgeClasses leaves no element at all.
    EXPECT_EQ(childNames(env.content()), QStringList{u"PendingCupAgeClasses"_qs});

    // Reading an answer without that element gives an empty array, so it equals the original
    // answer.
    const getCupAgeClassesResponse read =
        decodeResponse<crs::getCupAgeClasses>(SoapEnvelope::parse(envelopeText(
            serviceElement("getCupAgeClassesResponse",
                           "<PendingCupAgeClasses><Name>U12</Name><AgeClassID>8</AgeClassID>"
                           "</PendingCupAgeClasses>"))));
    EXPECT_TRUE(read.CompletedCupAgeClasses.empty());
    EXPECT_EQ(read, answer);
}

TEST(WireFormat, AnswersHoldArrayItemsEnumerationTextOrNothing) {
    const getCompetitionsResponse competitions = {{{u"Sportfest"_qs, QDate(2024, 6, 3)}, 1},
                                                  {{u"Spielfest"_qs, QDate(2024, 7, 1)}, 2}};
    const SoapEnvelope list = reparse(encodeResponse<drs::getCompetitions>(competitions));
    // A result that is itself an array writes its entries as item children of the response
    // element, with no extra wrapper.
    EXPECT_EQ(childNames(list.content()), (QStringList{u"item"_qs, u"item"_qs}));
    EXPECT_EQ(decodeResponse<drs::getCompetitions>(list), competitions);

    const SoapEnvelope verdict = reparse(encodeResponse<pis::getCompatibilityInformation>(
        CompatibilityInformation::FEATURE_RESTRICTED));
    // An enumeration result is the text of the response element itself, in the program-info
    // namespace.
    EXPECT_EQ(fragment(verdict.content()),
              u"<getCompatibilityInformationResponse "
              u"xmlns=\"http://www.pellora-zevave.example/Pellora/Programinfo/\">"
              "FEATURE_RESTRICTED</getCompatibilityInformationResponse>"_qs);
    EXPECT_EQ(decodeResponse<pis::getCompatibilityInformation>(verdict),
              CompatibilityInformation::FEATURE_RESTRICTED);

    // An operation without result answers with an empty response element, and decoding it must not
    // throw.
    const SoapEnvelope done = reparse(encodeResponse<cms::removeAthlete>());
    EXPECT_EQ(
        fragment(done.content()),
        u"<removeAthleteResponse xmlns=\"http://www.pellora-zevave.example/Pellora/Zevave/\"/>"_qs);
    EXPECT_NO_THROW(decodeResponse<cms::removeAthlete>(done));
}

TEST(WireFormat, ItemsOfAnyTypeNameTheirTypeAndAreReadAsThatType) {
    AthleteType athlete;
    athlete.AthleteID = 3;
    athlete.Bib = {17};
    DisciplinType discipline;
    discipline.Name = u"Weitsprung"_qs;
    discipline.DisciplinID = 11;
    const checkResultPlausibilityResponse answer = {AnyMessage::of(athlete),
                                                    AnyMessage::of(discipline)};

    const SoapEnvelope env = reparse(encodeResponse<drs::checkResultPlausibility>(answer));
    const xmlNode* first = child(env.content(), "item");
    // Only the suffix is checked, since the prefix is whatever the writer chose.
    EXPECT_TRUE(xml::attribute(first, "type").endsWith(u":AthleteType"_qs));
    const checkResultPlausibilityResponse read = decodeResponse<drs::checkResultPlausibility>(env);
    ASSERT_EQ(read.size(), 2u);
    // as<T>() is null when the item holds another type, so the type is asserted before comparing.
    ASSERT_NE(read[0].as<AthleteType>(), nullptr);
    EXPECT_EQ(*read[0].as<AthleteType>(), athlete);
    ASSERT_NE(read[1].as<DisciplinType>(), nullptr);
    EXPECT_EQ(*read[1].as<DisciplinType>(), discipline);
    EXPECT_EQ(read, answer);

    // Another writer's prefix for the service namespace is just as good.
    const QByteArray foreign = envelopeText(
        serviceElement("checkResultPlausibilityResponse",
                       QByteArray("<item xmlns:t=\"") + kServiceNs +
                           "\" xsi:type=\"t:DisciplinType\"><DisciplinID>11</DisciplinID></item>"));
    // The type is resolved through the namespace, not the prefix, so t: bound to the service
    // namespace works.
    const auto fromForeign =
        decodeResponse<drs::checkResultPlausibility>(SoapEnvelope::parse(foreign));
    ASSERT_EQ(fromForeign.size(), 1u);
    ASSERT_NE(fromForeign[0].as<DisciplinType>(), nullptr);
    EXPECT_EQ(fromForeign[0].as<DisciplinType>()->DisciplinID, 11);

    const QByteArray unknown = envelopeText(serviceElement(
        "checkResultPlausibilityResponse", "<item xsi:type=\"t:GibtEsNicht\"><ID>1</ID></item>"));
    // An unknown item type must fail with a DecodeError that names it.
    const test::Outcome o = test::outcomeOf(
        [&] { decodeResponse<drs::checkResultPlausibility>(SoapEnvelope::parse(unknown)); });
    EXPECT_EQ(o.kind, test::Outcome::Kind::DecodeError);
    EXPECT_TRUE(o.message.contains(u"GibtEsNicht"_qs)) << o.message.toStdString();
}

TEST(WireFormat, MissingElementsKeepInitialValuesAndUnknownOnesAreIgnored) {
    // Spitzname inside Athlete and Zusatz beside it are unknown and must be skipped, not rejected.
    const SoapEnvelope env = SoapEnvelope::parse(
        envelopeText(serviceElement("getAthleteInfoResponse",
                                    "<Athlete><AthleteID>5</AthleteID><Spitzname>Blitz</"
                                    "Spitzname></Athlete><Zusatz><a/></Zusatz>")));
    const getAthleteInfoResponse read = decodeResponse<drs::getAthleteInfo>(env);
    AthleteType expected;
    expected.AthleteID = 5;
    // Only AthleteID was present, so every other member keeps its initial value.
    EXPECT_EQ(read.Athlete, std::optional(expected));
    EXPECT_FALSE(read.Competition.has_value());

    // An empty answer element reads as an initial result.
    EXPECT_EQ(decodeResponse<drs::getAthleteInfo>(
                  SoapEnvelope::parse(envelopeText(serviceElement("getAthleteInfoResponse", "")))),
              getAthleteInfoResponse{});
}

}  // namespace
}  // namespace plj::ws
