/*
 * Checks the text form of results under a German locale: ResultToString renders each kind by its
 * format or by a unit pattern, and StringToResult reads typed text for an expected kind.
 * Kind::Info stands for detection, where units or a colon in the text choose the kind, and heights
 * mode reads whole numbers above 9 as centimetres. Each parse case runs through expectParse, which
 * compares only the value field of the resulting kind. A round-trip test ties both directions
 * together, and a last test repeats key cases with the English separator.
 */
#include "client/results/ResultText.h"

#include <gtest/gtest.h>

#include <optional>

#include "GermanLocale.h"
#include "client/results/EInvalidResultUnitPattern.h"

namespace plj::client {
namespace {

using ws::ResultInfo;
using ws::ResultValueType;
using Kind = ws::ResultValueType;

// TEST_F cases here run with GermanLocale's setup, which is why a comma is the decimal separator
// throughout.
class ResultText : public GermanLocale {};

// Each builder sets only the kind and its one value field.
ws::ResultType distance(double metres) {
    ws::ResultType r;
    r.Type_ = Kind::Distance;
    r.DistanceInMeter = metres;
    return r;
}
ws::ResultType time(double seconds) {
    ws::ResultType r;
    r.Type_ = Kind::Time;
    r.TimeInSeconds = seconds;
    return r;
}
ws::ResultType rank(int value) {
    ws::ResultType r;
    r.Type_ = Kind::Rank;
    r.Rank = value;
    return r;
}
ws::ResultType info(ResultInfo value) {
    ws::ResultType r;
    r.Type_ = Kind::Info;
    r.Info = value;
    return r;
}

struct Display {
    ws::ResultType result;
    ResultFormat format;
    const char* expected;
};

TEST_F(ResultText, RendersWithoutPattern) {
    ws::ResultType freeText;
    freeText.Type_ = Kind::InfoString;
    freeText.InfoString = QStringLiteral("verletzt");
    // In Heights format 1.456 m rounds to 146cm; format 9 has no rendering and gives "-", as a
    // null result does below; ResultInfo::ung renders as "x".
    const Display cases[] = {
        {distance(12.5), ResultFormat::Default, "12,50m"},
        {distance(1234.5), ResultFormat::Default, "1234,50m"},  // no thousands separator
        {distance(-1.5), ResultFormat::Default, "-1,50m"},
        {distance(12.4), ResultFormat::Points, "12,40Pkt"},
        {distance(7), ResultFormat::TargetPoints, "7,00Pkt"},
        {distance(7), ResultFormat::TargetPointCollection, "7,00Pkt"},
        {distance(12.4), ResultFormat::Plain, "12,40"},
        {distance(1.2), ResultFormat::Heights, "120cm"},
        {distance(1.456), ResultFormat::Heights, "146cm"},
        {distance(3), static_cast<ResultFormat>(9), "-"},
        {rank(3), ResultFormat::Default, "3"},
        {info(ResultInfo::disq), ResultFormat::Default, "disq."},
        {info(ResultInfo::aufg), ResultFormat::Default, "aufg."},
        {info(ResultInfo::na), ResultFormat::Default, "n.a."},
        {info(ResultInfo::ab), ResultFormat::Default, "ab."},
        {info(ResultInfo::ung), ResultFormat::Default, "x"},
        {freeText, ResultFormat::Default, "verletzt"},
    };
    for (const Display& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ResultToString(c.result, c.format, QString()), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(ResultToString(nullptr, ResultFormat::Default, QString()), "-");
}

// Times are rounded to hundredths before the minutes are split off, so no time renders as
// "60,00s" or with 60 seconds after its minutes.
TEST_F(ResultText, RendersTimesAroundAMinute) {
    // 59.994 rounds to 59,99s, but 59.999 rounds to 60,00 and so becomes 1:00,00. Minutes are
    // never split into hours (3600 gives 60:00,00), and a negative time stays in seconds.
    const std::pair<double, const char*> cases[] = {
        {0, "0,00s"},         {9.87, "9,87s"},      {59.5, "59,50s"},   {59.994, "59,99s"},
        {59.999, "1:00,00"},  {60, "1:00,00"},      {65.3, "1:05,30"},  {83.45, "1:23,45"},
        {119.994, "1:59,99"}, {119.996, "2:00,00"}, {3600, "60:00,00"}, {-75, "-75,00s"},
    };
    for (const auto& [seconds, expected] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(ResultToString(time(seconds), ResultFormat::Default, QString()),
                  QString::fromUtf8(expected));
    }
}

TEST_F(ResultText, PatternRendersDistancesTimesAndRanksOnly) {
    // For 83.5 s this pattern gives "1:23,50 min". A distance of 65 gives "1:05,00 min" even in
    // Heights format, so a pattern overrides the format; an info result ignores it, and an
    // unreadable pattern throws.
    const QString pattern = QStringLiteral("$(/60|.0):$(%60|.2|.-2) min");
    EXPECT_EQ(ResultToString(time(83.5), ResultFormat::Default, pattern), "1:23,50 min");
    EXPECT_EQ(ResultToString(distance(65), ResultFormat::Heights, pattern), "1:05,00 min");
    EXPECT_EQ(ResultToString(rank(2), ResultFormat::Default, "$(.0). Platz"), "2. Platz");
    EXPECT_EQ(ResultToString(info(ResultInfo::aufg), ResultFormat::Default, pattern), "aufg.");
    EXPECT_THROW(ResultToString(distance(1), ResultFormat::Default, "$x"),
                 EInvalidResultUnitPattern);
}

struct Parse {
    const char* text;
    Kind kind;
    bool heightsMode;
    std::optional<ws::ResultType> expected;  // nullopt: refused
};

void expectParse(const Parse& c) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" as " << ws::enumName(c.kind)
                                    << (c.heightsMode ? " (heights)" : ""));
    ws::ResultType result;
    bool isPoints = true;
    const bool ok =
        StringToResult(QString::fromUtf8(c.text), c.kind, result, c.heightsMode, isPoints);
    // A refusal must match an expected nullopt; after a refusal nothing else is compared.
    ASSERT_EQ(ok, c.expected.has_value());
    if (!ok)
        return;
    EXPECT_EQ(result.Type_, c.expected->Type_);
    // Only the value field of the resulting kind is compared, and InfoString compares the kind
    // alone. Times get a tolerance because minutes and seconds are added in floating point.
    switch (result.Type_) {
        case Kind::Distance:
            EXPECT_DOUBLE_EQ(result.DistanceInMeter, c.expected->DistanceInMeter);
            break;
        case Kind::Time:
            EXPECT_NEAR(result.TimeInSeconds, c.expected->TimeInSeconds, 1e-9);
            break;
        case Kind::Rank:
            EXPECT_EQ(result.Rank, c.expected->Rank);
            break;
        case Kind::Info:
            EXPECT_EQ(result.Info, c.expected->Info);
            break;
        case Kind::InfoString:
            break;
    }
}

TEST_F(ResultText, ParsesByKind) {
    // Worked cases: "123,45" as a time is 1 minute plus 23.45 s, so 83.45. "12abc" still reads 12
    // m. In heights mode "10" is 0.1 m, "9" stays 9 m, and "120,0", written with decimals, stays
    // 120 m.
    const Parse cases[] = {
        // Distances.
        {"12,5", Kind::Distance, false, distance(12.5)},
        {"12,5m", Kind::Distance, false, distance(12.5)},
        {"  7,25 m ", Kind::Distance, false, distance(7.25)},
        {"5cm", Kind::Distance, false, distance(0.05)},
        {"12abc", Kind::Distance, false, distance(12)},
        {"12s", Kind::Distance, false, std::nullopt},
        {"1.234", Kind::Distance, false, std::nullopt},  // "." is no separator in German
        {"1,2,3", Kind::Distance, false, std::nullopt},
        {"", Kind::Distance, false, std::nullopt},
        {"m", Kind::Distance, false, std::nullopt},
        // Heights: a whole number above 9 is centimetres.
        {"450", Kind::Distance, true, distance(4.5)},
        {"120cm", Kind::Distance, true, distance(1.2)},
        {"9", Kind::Distance, true, distance(9)},
        {"10", Kind::Distance, true, distance(0.1)},
        {"1,20", Kind::Distance, true, distance(1.2)},
        {"120,0", Kind::Distance, true, distance(120)},
        {"450", Kind::Distance, false, distance(450)},
        // Times: hundreds are minutes, with or without a colon.
        {"1:05,3", Kind::Time, false, time(65.3)},
        {"1:23,45", Kind::Time, false, time(83.45)},
        {"123,45", Kind::Time, false, time(83.45)},
        {"59,9", Kind::Time, false, time(59.9)},
        {"9,87s", Kind::Time, false, time(9.87)},
        {"12:00,00", Kind::Time, false, time(720)},
        {"12,0m", Kind::Time, false, std::nullopt},
        {"12Pkt", Kind::Time, false, std::nullopt},
        // Ranks are whole numbers without units.
        {"3", Kind::Rank, false, rank(3)},
        {"3,0", Kind::Rank, false, rank(3)},
        {"3,5", Kind::Rank, false, std::nullopt},
        {"3s", Kind::Rank, false, std::nullopt},
        {"3m", Kind::Rank, false, std::nullopt},
        {"3000000000", Kind::Rank, false, std::nullopt},
        // Detection: rank unless units or a colon say otherwise; distance units win.
        {"3", Kind::Info, false, rank(3)},
        {"3,5", Kind::Info, false, std::nullopt},
        {"12,5m", Kind::Info, false, distance(12.5)},
        {"5cm", Kind::Info, false, distance(0.05)},
        {"1:05,3", Kind::Info, false, time(65.3)},
        {"9,8s", Kind::Info, false, time(9.8)},
        {"1:20m", Kind::Info, false, distance(120)},
        {"450", Kind::Info, true, rank(450)},  // heights mode only reads distances
    };
    for (const Parse& c : cases)
        expectParse(c);
}

TEST_F(ResultText, RefusesNegativeNumbersForEveryKind) {
    // Every kind refuses a leading minus in both modes, although isNumber below accepts " -3 ".
    for (const Kind kind : {Kind::Distance, Kind::Time, Kind::Rank, Kind::Info, Kind::InfoString}) {
        for (const char* text : {"-1", "-0,5m", "-1:05,3"}) {
            expectParse({text, kind, false, std::nullopt});
            expectParse({text, kind, true, std::nullopt});
        }
    }
}

TEST_F(ResultText, ReadsInfoWordsByKind) {
    struct Word {
        const char* text;
        std::optional<ResultInfo> distance, time, rank;
    };
    const std::nullopt_t no = std::nullopt;
    // "x" is read only for distances, and "aufg" only for times and ranks; the other words hold
    // for all three.
    const Word words[] = {
        {"ab", ResultInfo::ab, ResultInfo::ab, ResultInfo::ab},
        {"ab.", ResultInfo::ab, ResultInfo::ab, ResultInfo::ab},
        {"na", ResultInfo::na, ResultInfo::na, ResultInfo::na},
        {"n.a.", ResultInfo::na, ResultInfo::na, ResultInfo::na},
        {"disq", ResultInfo::disq, ResultInfo::disq, ResultInfo::disq},
        {"disq.", ResultInfo::disq, ResultInfo::disq, ResultInfo::disq},
        {"x", ResultInfo::ung, no, no},
        {"aufg", no, ResultInfo::aufg, ResultInfo::aufg},
        {"aufg.", no, ResultInfo::aufg, ResultInfo::aufg},
        // Exactly as typed: no other case, no blanks, no other words.
        {"Disq", no, no, no},
        {"X", no, no, no},
        {" ab", no, no, no},
        {"nein", no, no, no},
    };
    for (const Word& w : words) {
        const auto expected = [](std::optional<ResultInfo> i) -> std::optional<ws::ResultType> {
            if (!i)
                return std::nullopt;
            return info(*i);
        };
        expectParse({w.text, Kind::Distance, false, expected(w.distance)});
        expectParse({w.text, Kind::Time, false, expected(w.time)});
        expectParse({w.text, Kind::Rank, false, expected(w.rank)});
        expectParse({w.text, Kind::Info, false, std::nullopt});  // detection never reads words
    }
}

TEST_F(ResultText, FreeTextKindAcceptsNumbersWithoutChangingTheResult) {
    // A number is accepted for InfoString but leaves the result untouched, here rank 4; a free
    // word is refused.
    ws::ResultType result = rank(4);
    EXPECT_TRUE(StringToResult("12,5", Kind::InfoString, result));
    EXPECT_EQ(result.Type_, Kind::Rank);
    EXPECT_EQ(result.Rank, 4);
    EXPECT_FALSE(StringToResult("verletzt", Kind::InfoString, result));
}

TEST_F(ResultText, ReportsPointsOnlyInDetection) {
    ws::ResultType result;
    bool isPoints = false;
    // "pkt" is matched in lower case and reported through isPoints; the next call, with "m", sets
    // the same variable back to false.
    ASSERT_TRUE(StringToResult("12,5 pkt", Kind::Info, result, false, isPoints));
    EXPECT_TRUE(isPoints);
    EXPECT_EQ(result.Type_, Kind::Distance);
    EXPECT_DOUBLE_EQ(result.DistanceInMeter, 12.5);

    ASSERT_TRUE(StringToResult("12,5m", Kind::Info, result, false, isPoints));
    EXPECT_FALSE(isPoints);
}

// What the client shows must read back as the same result when typed again.
TEST_F(ResultText, DisplayedTextReadsBack) {
    const std::pair<ws::ResultType, ResultFormat> cases[] = {
        {distance(12.5), ResultFormat::Default}, {distance(1.2), ResultFormat::Heights},
        {distance(8.25), ResultFormat::Points},  {time(9.87), ResultFormat::Default},
        {time(83.45), ResultFormat::Default},    {time(754.07), ResultFormat::Default},
        {rank(17), ResultFormat::Default},
    };
    for (const auto& [result, format] : cases) {
        const QString text = ResultToString(result, format, QString());
        SCOPED_TRACE(text.toStdString());
        ws::ResultType back;
        // Heights mode is on only for the Heights format, so "120cm" reads back as 1.2 m.
        ASSERT_TRUE(StringToResult(text, result.Type_, back, format == ResultFormat::Heights));
        EXPECT_EQ(back.Type_, result.Type_);
        // All three value fields are compared, not only the one that belongs to the kind.
        EXPECT_NEAR(back.DistanceInMeter, result.DistanceInMeter, 1e-9);
        EXPECT_NEAR(back.TimeInSeconds, result.TimeInSeconds, 1e-9);
        EXPECT_EQ(back.Rank, result.Rank);
    }
}

TEST_F(ResultText, UnitLabelsAndAttemptWords) {
    // The format changes the unit only for distances: a rank with Points is still "Rang".
    EXPECT_EQ(GetResultUnit(Kind::Time, ResultFormat::Default), "Sekunden");
    EXPECT_EQ(GetResultUnit(Kind::Rank, ResultFormat::Points), "Rang");
    EXPECT_EQ(GetResultUnit(Kind::Distance, ResultFormat::Default), "Meter");
    EXPECT_EQ(GetResultUnit(Kind::Distance, ResultFormat::Points), "Punkte");
    EXPECT_EQ(GetResultUnit(Kind::Distance, ResultFormat::Heights), "Zentimeter");
    EXPECT_EQ(GetResultUnit(Kind::Distance, ResultFormat::TargetPoints), "Punkte");
    EXPECT_EQ(GetResultUnit(Kind::Distance, ResultFormat::TargetPointCollection), "Punkte");
    EXPECT_EQ(GetResultUnit(Kind::Distance, ResultFormat::Plain), "");
    EXPECT_EQ(GetResultUnit(Kind::Info, ResultFormat::Default), "");
    EXPECT_EQ(GetResultUnit(Kind::InfoString, ResultFormat::Default), "");

    EXPECT_EQ(getAttemptString(Kind::Time), "Lauf");
    EXPECT_EQ(getAttemptString(Kind::Distance), "Versuch");
    EXPECT_EQ(getAttemptString(Kind::Rank), "Versuch");
}

TEST_F(ResultText, NumberText) {
    // Either separator is accepted alone, but not grouped as in "1.234,5" and not followed by a
    // unit.
    EXPECT_TRUE(isNumber("12,5"));
    EXPECT_TRUE(isNumber("12.5"));
    EXPECT_TRUE(isNumber(" -3 "));
    EXPECT_FALSE(isNumber("1.234,5"));
    EXPECT_FALSE(isNumber("12,5m"));
    EXPECT_FALSE(isNumber(""));

    QString text = QStringLiteral("1.5;2.25");
    ReplaceDecimalSeparator(text, QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(text, "1,5;2,25");
}

// A plain TEST without GermanLocale: the default locale becomes US English and is set back at the
// end. The checks use EXPECT, which does not leave the test, so the restore always runs.
TEST(ResultTextEnglish, UsesTheUsersSeparator) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ws::ResultType result;
    EXPECT_TRUE(StringToResult("12.5", Kind::Distance, result));
    EXPECT_DOUBLE_EQ(result.DistanceInMeter, 12.5);
    // With "." as the separator, "1,234" is refused instead of being read as a grouped thousand.
    EXPECT_FALSE(StringToResult("1,234", Kind::Distance, result));
    EXPECT_EQ(ResultToString(time(83.45), ResultFormat::Default, QString()), "1:23.45");
    // As in German, no thousands separator is shown.
    EXPECT_EQ(ResultToString(distance(1234.5), ResultFormat::Default, QString()), "1234.50m");
    QLocale::setDefault(previous);
}

}  // namespace
}  // namespace plj::client
