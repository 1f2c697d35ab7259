/*
 * Tests how results and grid cell texts are ordered and how discipline settings are read.
 * CompareResult returns 1, -1 or 0 and rates a result with a measurement above one without;
 * different measurements compare as 0. CompareListItems orders cell texts under the German locale:
 * results first, then text ignoring case, then empty cells. It must give the exact reverse when
 * sorting descending. The last tests derive a common ResultFormat from the answers of several
 * disciplines. They also build TDisciplineInfo from server data and check that stored keys read
 * back to the same format and value type.
 */
#include "client/results/ResultCompare.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

#include "GermanLocale.h"
#include "client/results/AggregatorResultFormat.h"
#include "client/results/DisciplineInfo.h"

namespace plj::client {
namespace {

using Kind = ws::ResultValueType;

// Only the field of the given kind carries the value, and the others are 0. Info and InfoString
// are the same in every result, so results differ only in kind and measurement.
ws::ResultType make(Kind kind, double value) {
    ws::ResultType r;
    r.Type_ = kind;
    r.DistanceInMeter = kind == Kind::Distance ? value : 0;
    r.TimeInSeconds = kind == Kind::Time ? value : 0;
    r.Rank = kind == Kind::Rank ? int(value) : 0;
    r.Info = ws::ResultInfo::aufg;
    r.InfoString = QStringLiteral("t");
    return r;
}

TEST(CompareResult, BetterWorseOrNotComparable) {
    struct Case {
        Kind kindA;
        double a;
        Kind kindB;
        double b;
        int expected;
    };
    const Case cases[] = {
        {Kind::Distance, 5.1, Kind::Distance, 5.0, 1},  // farther is better
        {Kind::Distance, 5.0, Kind::Distance, 5.1, -1},
        {Kind::Distance, 5.0, Kind::Distance, 5.0, 0},
        {Kind::Time, 9.8, Kind::Time, 10.1, 1},  // faster is better
        {Kind::Time, 10.1, Kind::Time, 9.8, -1},
        {Kind::Rank, 1, Kind::Rank, 2, 1},  // a lower rank is better
        {Kind::Rank, 2, Kind::Rank, 2, 0},
        {Kind::Info, 0, Kind::Time, 10, -1},  // no measurement is worse than any
        {Kind::Rank, 9, Kind::Info, 0, 1},
        {Kind::Info, 0, Kind::Info, 0, 0},
        {Kind::InfoString, 0, Kind::InfoString, 0, 0},
        {Kind::Distance, 5, Kind::Time, 5, 0},  // different measurements do not compare
        {Kind::InfoString, 0, Kind::Rank, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ws::enumName(c.kindA) << ' ' << c.a << " vs "
                                        << ws::enumName(c.kindB) << ' ' << c.b);
        EXPECT_EQ(CompareResult(make(c.kindA, c.a), make(c.kindB, c.b)), c.expected);
    }
}

TEST(CompareResult, NumericValueAndEmptyResult) {
    EXPECT_DOUBLE_EQ(resultToFloat(make(Kind::Distance, 4.5)), 4.5);
    EXPECT_DOUBLE_EQ(resultToFloat(make(Kind::Time, 12.3)), 12.3);
    EXPECT_DOUBLE_EQ(resultToFloat(make(Kind::Rank, 7)), 7);
    EXPECT_DOUBLE_EQ(resultToFloat(make(Kind::Info, 0)), 0);
    EXPECT_DOUBLE_EQ(resultToFloat(make(Kind::InfoString, 0)), 0);

    ws::AssignedResultType assigned;
    assigned.ResultID = 1;
    // A null pointer and an assigned result with ResultID 1 count as empty, while ResultID 2 does
    // not.
    EXPECT_TRUE(isEmptyResult(nullptr));
    EXPECT_TRUE(isEmptyResult(&assigned));
    assigned.ResultID = 2;
    EXPECT_FALSE(isEmptyResult(&assigned));
}

class ListOrder : public GermanLocale {};

int sign(int v) {
    // Reduces any outcome to -1, 0 or 1, so the cases test only direction, not magnitude.
    return (v > 0) - (v < 0);
}

TEST_F(ListOrder, OrdersCellsByResultThenText) {
    struct Case {
        const char* a;
        const char* b;
        int ascending;  // sign of the outcome; a descending sort reverses it
    };
    const Case cases[] = {
        {"12,50m", "9,00m", -1},  // distances: farther first
        {"9,00m", "12,50m", 1},
        {"1:05,30", "59,90s", 1},  // times: faster first
        {"59,90s", "1:05,30", -1},
        {"2", "10", -1},  // ranks: lower first, numerically
        {"3", "3", 0},
        {"12,50m", "3", 0},     // different kinds are equal
        {"12,50m", "abc", -1},  // results before other text
        {"abc", "3", 1},
        {"abc", "ABD", -1},  // text ignoring case
        {"Zeta", "alpha", 1},
        {"abc", "ABC", 0},
        {"abc", "", -1},  // empty cells last
        {"", "", 0},
        {"disq.", "abc", 1},  // words are text when sorting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        EXPECT_EQ(sign(CompareListItems(c.a, c.b, false)), c.ascending);
        // Descending must negate every case, the empty-cell cases included.
        EXPECT_EQ(sign(CompareListItems(c.a, c.b, true)), -c.ascending);
    }
}

// Names in German order whatever the machine's locale: umlauts beside their base letters.
TEST_F(ListOrder, NamesSortInGermanOrder) {
    // The fixture has set German, and this overrides it with English. The names must still sort in
    // German order, with "ähm" first and "Öztürk" next to "Ortmann".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList names{QStringLiteral("Krüger"),  QStringLiteral("Köhler"), QStringLiteral("König"),
                      QStringLiteral("Koch"),    QStringLiteral("Zander"), QStringLiteral("Öztürk"),
                      QStringLiteral("Ortmann"), QStringLiteral("ähm")};
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return CompareListItems(a, b, false) < 0;
    });
    EXPECT_EQ(names, (QStringList{"ähm", "Koch", "Köhler", "König", "Krüger", "Ortmann", "Öztürk",
                                  "Zander"}));
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return CompareListItems(a, b, true) < 0;
    });
    EXPECT_EQ(names.first(), QStringLiteral("Zander"));
    EXPECT_EQ(names.last(), QStringLiteral("ähm"));
}

ws::UiInfoKeyValuePair pair(const QString& key, int id, const QString& value) {
    return {ws::UiInfoKey{key, id}, value};
}

TEST(AggregatorFormat, CommonFormatOfTheSourceDisciplines) {
    const QString type = TDisciplineInfo::kResultTypeKey;
    const QString format = TDisciplineInfo::kResultFormatKey;
    struct Case {
        const char* name;
        std::vector<ws::UiInfoKeyValuePair> answers;
        ResultFormat expected;
    };
    // Type and format answers come per discipline id. The format is kept only while all
    // disciplines agree and none is a time or rank discipline; otherwise it becomes Plain. If
    // nothing is stored it stays Default. An empty type, as for discipline 2 in the second case,
    // does not break the agreement.
    const Case cases[] = {
        {"one points discipline",
         {pair(type, 1, "Distance"), pair(format, 1, "Points")},
         ResultFormat::Points},
        {"two with the same format",
         {pair(type, 1, "Distance"), pair(format, 1, "Heights"), pair(type, 2, ""),
          pair(format, 2, "Heights")},
         ResultFormat::Heights},
        {"formats differ",
         {pair(type, 1, "Distance"), pair(format, 1, "Points"), pair(type, 2, "Distance"),
          pair(format, 2, "Default")},
         ResultFormat::Plain},
        {"a time discipline",
         {pair(type, 1, "Time"), pair(format, 1, "Default")},
         ResultFormat::Plain},
        {"the walk ends at a rank discipline",
         {pair(type, 1, "Distance"), pair(format, 1, "Points"), pair(type, 2, "Rank")},
         ResultFormat::Plain},
        {"nothing stored", {pair(type, 1, ""), pair(format, 1, "")}, ResultFormat::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultFormatFromUiInfos(c.answers), c.expected);
    }

    ws::DisciplinType a;
    a.DisciplinID = 4;
    ws::DisciplinType b;
    b.DisciplinID = 9;
    // Two keys per discipline in the given order, type before format: 4 and 4, then 9 and 9.
    const std::vector<ws::UiInfoKey> keys = resultFormatKeysOf({a, b});
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].Key, type);
    EXPECT_EQ(keys[0].AssotiatedId, 4);
    EXPECT_EQ(keys[1].Key, format);
    EXPECT_EQ(keys[1].AssotiatedId, 4);
    EXPECT_EQ(keys[2].Key, type);
    EXPECT_EQ(keys[3].AssotiatedId, 9);
}

TEST(DisciplineInfo, FromServerDataAndUiInformation) {
    ws::DisciplinType d;
    d.DisciplinID = 12;
    d.Name = QStringLiteral("Hochsprung");
    d.FullName = QStringLiteral("Hochsprung W12");
    d.Barcode = 1000;
    d.ResultAssignment = ws::ResultAssignmentType::byBib;
    d.ResultTableType = ws::ResultTableType{true, 3, QString()};
    d.resultPerRowConstraint = ws::IntegerConstraints{6, 1};

    // The test expects team and resultsPerRow from ResultTableType {true, 3}, and maxAttempts and
    // minAttempts from the constraint {6, 1}.
    TDisciplineInfo info = TDisciplineInfo::fromDisciplin(d);
    EXPECT_EQ(info.disciplineId, 12);
    EXPECT_EQ(info.fullName, "Hochsprung W12");
    EXPECT_EQ(info.barcode, 1000);
    EXPECT_TRUE(info.team);
    EXPECT_EQ(info.resultAssignment, ws::ResultAssignmentType::byBib);
    EXPECT_EQ(info.resultsPerRow, 3);
    EXPECT_EQ(info.maxAttempts, 6);
    EXPECT_EQ(info.minAttempts, 1);

    const std::vector<ws::UiInfoKey> keys = info.uiInfoKeys();
    // A single discipline gives three keys, adding the height list key, all bound to discipline
    // 12.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].Key, "Disciplin_ResultType");
    EXPECT_EQ(keys[1].Key, "Disciplin_ResultFormat");
    EXPECT_EQ(keys[2].Key, "Disciplin_HeightList");
    EXPECT_EQ(keys[2].AssotiatedId, 12);

    // "points" does not match its key exactly, so the format stays Default. In the height list,
    // "hoch" and the empty part after the final ';' both read as 0, giving 100, 120, 0, 0.
    info.applyUiInfos("Time", "points", "100;120;hoch;");
    EXPECT_EQ(info.resultValueType, ws::ResultValueType::Time);
    EXPECT_EQ(info.resultFormat, ResultFormat::Default);  // keys compare exactly
    EXPECT_EQ(info.heightValues(), QList<int>({100, 120, 0, 0}));

    // An unknown type falls back to Distance, and an empty height list yields no values.
    info.applyUiInfos("Unbekannt", "TargetPointCollection", "");
    EXPECT_EQ(info.resultValueType, ws::ResultValueType::Distance);
    EXPECT_EQ(info.resultFormat, ResultFormat::TargetPointCollection);
    EXPECT_TRUE(info.heightValues().isEmpty());

    // A default TDisciplineInfo has one result per row.
    EXPECT_EQ(TDisciplineInfo().resultsPerRow, 1);
}

TEST(DisciplineInfo, StoredKeysReadBack) {
    for (const ResultFormat f : {ResultFormat::Default, ResultFormat::Points, ResultFormat::Heights,
                                 ResultFormat::TargetPoints, ResultFormat::TargetPointCollection}) {
        EXPECT_EQ(uiInfoStringToResultFormat(ResultFormatToUIInfo(f)), f);
    }
    // Plain is written as an empty string, so it is left out of the round trip above.
    EXPECT_EQ(ResultFormatToUIInfo(ResultFormat::Plain), "");
    for (const ws::ResultValueType t :
         {ws::ResultValueType::Distance, ws::ResultValueType::Time, ws::ResultValueType::Rank}) {
        EXPECT_EQ(UIInfoToResultValueType(ResultValueTypeToUIInfo(t)), t);
    }
}

}  // namespace
}  // namespace plj::client
