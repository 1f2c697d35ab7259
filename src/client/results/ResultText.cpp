/*
 * Converts results between the server's typed values and the text that is shown, printed and
 * typed. ResultToString uses ResultUnitParser when a pattern is given, and the default time or
 * distance texts otherwise. StringToResult reads typed text in steps: it strips the unit letters,
 * parses the number and maps it onto the discipline's kind or onto one detected from the units,
 * with info words as the last resort. The remaining functions give fixed labels and a lenient
 * number test.
 */
#include "client/results/ResultText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/results/ResultUnitParser.h"
#include "core/UserLocale.h"

namespace plj::client {

namespace {

using ws::ResultInfo;
using ws::ResultValueType;

// Whole number nearest to value, limited to the range of qint64 (values come from the server).
qint64 roundToInteger(double value) {
    // NaN maps to 0 because converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // 9e18 lies just below the qint64 maximum of about 9.22e18, so the cast after rounding cannot
    // overflow; infinities clamp to it as well.
    constexpr double kLimit = 9.0e18;
    return static_cast<qint64>(std::round(std::clamp(value, -kLimit, kLimit)));
}

QString twoDigits(qint64 value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// A time without pattern: seconds below one minute as "59,50s", else "1:23,45". Rounding to
// hundredths comes first, so 59.999 s becomes "1:00,00" rather than "60,00s", and no time
// shows 60 seconds after its minutes.
QString defaultTimeText(double seconds) {
    const qint64 hundredths = roundToInteger(seconds * 100);
    // The branch is chosen on the rounded hundredths. 83.456 s is 8346 hundredths, which gives
    // minutes 1 and rest 2346, shown as "1:23", the separator and "46".
    if (hundredths < 6000) {
        return UserLocale::formatFixed(double(hundredths) / 100, 2) + QLatin1Char('s');
    }
    const qint64 minutes = hundredths / 6000;
    const qint64 rest = hundredths % 6000;
    return QString::number(minutes) + QLatin1Char(':') + twoDigits(rest / 100) +
           UserLocale::decimalSeparator() + twoDigits(rest % 100);
}

QString defaultDistanceText(double value, ResultFormat format) {
    switch (format) {
        case ResultFormat::Default:
            return UserLocale::formatFixed(value, 2) + QLatin1Char('m');
        case ResultFormat::Points:
        case ResultFormat::TargetPoints:
        case ResultFormat::TargetPointCollection:
            return UserLocale::formatFixed(value, 2) + QStringLiteral("Pkt");
        case ResultFormat::Plain:
            return UserLocale::formatFixed(value, 2);
        case ResultFormat::Heights:
            // Heights show whole centimetres, so 1.85 m is shown as "185cm".
            return QString::number(roundToInteger(value * 100)) + QStringLiteral("cm");
    }
    return QStringLiteral("-");
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The info words typed for a result that is not a measurement, by kind.
bool matchInfoWord(const QString& text, ResultValueType kind, ResultInfo& info) {
    const auto is = [&text](const char* word) { return text == QLatin1String(word); };
    // Matching is exact and case-sensitive, so "Ab" or " ab" is no info word.
    if (is("ab") || is("ab.")) {
        info = ResultInfo::ab;
    } else if (is("na") || is("n.a.")) {
        info = ResultInfo::na;
    } else if (is("disq") || is("disq.")) {
        info = ResultInfo::disq;
    } else if (kind == ResultValueType::Distance && is("x")) {
        // "x" counts only in distance disciplines and "aufg" only in time and rank ones; the other
        // three words are accepted for any kind that reaches this function.
        info = ResultInfo::ung;
    } else if ((kind == ResultValueType::Time || kind == ResultValueType::Rank) &&
               (is("aufg") || is("aufg."))) {
        info = ResultInfo::aufg;
    } else {
        return false;
    }
    return true;
}

}  // namespace

QString ResultToString(const ws::ResultType* result, ResultFormat format, const QString& pattern) {
    if (!result)
        return QStringLiteral("-");
    // Info results ignore the pattern. Distances, times and ranks use the pattern when it is
    // non-empty, and an enum value outside these cases yields "-".
    switch (result->Type_) {
        case ResultValueType::Distance:
            if (!pattern.isEmpty()) {
                return ResultUnitParser::parseResultValue(pattern, result->DistanceInMeter);
            }
            return defaultDistanceText(result->DistanceInMeter, format);
        case ResultValueType::Time:
            if (!pattern.isEmpty()) {
                return ResultUnitParser::parseResultValue(pattern, result->TimeInSeconds);
            }
            return defaultTimeText(result->TimeInSeconds);
        case ResultValueType::Info:
            return ResultInfoToString(result->Info);
        case ResultValueType::Rank:
            if (!pattern.isEmpty())
                return ResultUnitParser::parseResultValue(pattern, result->Rank);
            return QString::number(result->Rank);
        case ResultValueType::InfoString:
            return result->InfoString;
    }
    return QStringLiteral("-");
}

bool StringToResult(const QString& text, ResultValueType kind, ws::ResultType& result,
                    bool heightsMode, bool& isPoints) {
    isPoints = false;
    if (text.isEmpty())
        return false;

    // 1. The trailing unit letters, read from the end back to the last digit.
    bool metres = false;
    bool centimetres = false;
    bool points = false;
    bool seconds = false;
    qsizetype i = text.size() - 1;
    // Every trailing non-digit is consumed even when it is no unit, so "12,5 x" leaves "12,5".
    // Only "m", a "c" before it, a case-insensitive "Pkt" and "s" set flags.
    for (; i >= 0 && !isAsciiDigit(text[i]); --i) {
        const QChar c = text[i];
        if (c == QLatin1Char('m')) {
            metres = true;
        } else if (c == QLatin1Char('c') && metres) {
            // Because the scan runs backwards, "c" counts only right before an "m" already seen,
            // so "185cm" switches from metres to centimetres.
            centimetres = true;
            metres = false;
        } else if (QStringView(text).mid(i, 3).compare(QLatin1String("Pkt"), Qt::CaseInsensitive) ==
                   0) {
            points = true;
        } else if (c == QLatin1Char('s')) {
            seconds = true;
        }
    }
    // For text without any digit, such as "ab.", i ends at -1 and the number part is empty.
    QString numberPart = text.left(i + 1);

    // 2. Colons only separate minutes from seconds for the eye: "1:23,45" reads as 123,45.
    const bool colon = numberPart.contains(QLatin1Char(':'));
    numberPart.remove(QLatin1Char(':'));

    // 3. The number; text that is none may still be one of the info words (7).
    if (const std::optional<double> parsed = UserLocale::parseNumber(numberPart)) {
        // A parsed negative number fails at once, for every kind and without trying the info
        // words.
        const double number = *parsed;
        // 4.
        if (number < 0)
            return false;
        // In heights mode "185" is read as 185 cm, that is 1.85 m, while 1.85 typed with the
        // decimal separator stays metres. Whole numbers up to 9 also stay metres.
        if (kind == ResultValueType::Distance && heightsMode && number > 9 &&
            !numberPart.contains(UserLocale::decimalSeparator())) {
            centimetres = true;
            metres = false;
        }
        // 5. Detection: rank unless the units say otherwise; distance units win.
        if (kind == ResultValueType::Info) {
            // Detection maps "12,5s" or "1:05" to a time, "5m", "50cm" or "8Pkt" to a distance,
            // and a bare "3" to a rank. Distance units are tested last and so override time ones.
            kind = ResultValueType::Rank;
            if (seconds || colon)
                kind = ResultValueType::Time;
            if (centimetres || metres || points)
                kind = ResultValueType::Distance;
            isPoints = points;
        }
        // 6.
        switch (kind) {
            case ResultValueType::Distance:
                // A seconds suffix contradicts a distance, just as metres or points contradict a
                // time and any unit contradicts a rank.
                if (seconds)
                    return false;
                result.Type_ = ResultValueType::Distance;
                result.DistanceInMeter = centimetres ? number / 100 : number;
                return true;
            case ResultValueType::Time: {
                if (metres || points)
                    return false;
                result.Type_ = ResultValueType::Time;
                // Hundreds are minutes, typed with or without a colon.
                const double minutes = std::trunc(number / 100);
                // Each hundred counts as a minute. 123.45, typed as "1:23,45" or "123,45", gives
                // minutes 1 and 123.45 + 60 - 100 = 83.45 s; 59.5 has no hundreds and stays 59.5
                // s.
                result.TimeInSeconds = minutes > 0 ? number + 60 * minutes - 100 * minutes : number;
                return true;
            }
            case ResultValueType::Rank:
                if (metres || seconds || points)
                    return false;
                // Ranks must be whole and fit an int, so 2.5 or 3e9 fails before the cast.
                if (number != std::trunc(number) || number > std::numeric_limits<int>::max()) {
                    return false;
                }
                result.Type_ = ResultValueType::Rank;
                result.Rank = static_cast<int>(number);
                return true;
            case ResultValueType::InfoString:
                return true;
            case ResultValueType::Info:
                break;
        }
        return false;
    }

    // 7. Words for results that are not measurements; never in detection mode.
    result.Type_ = ResultValueType::Info;
    // Type_ and Info are written before any check; matchInfoWord overwrites Info only when a word
    // matches.
    result.Info = ResultInfo::ung;
    // Detection mode never accepts info words, so text there that is no number fails.
    if (kind == ResultValueType::Info)
        return false;
    return matchInfoWord(text, kind, result.Info);
}

QString ResultInfoToString(ResultInfo info) {
    switch (info) {
        case ResultInfo::disq:
            return QStringLiteral("disq.");
        case ResultInfo::aufg:
            return QStringLiteral("aufg.");
        case ResultInfo::na:
            return QStringLiteral("n.a.");
        case ResultInfo::ab:
            return QStringLiteral("ab.");
        case ResultInfo::ung:
            return QStringLiteral("x");
    }
    return {};
}

QString GetResultUnit(ResultValueType kind, ResultFormat format) {
    switch (kind) {
        case ResultValueType::Time:
            return QStringLiteral("Sekunden");
        case ResultValueType::Rank:
            return QStringLiteral("Rang");
        case ResultValueType::Distance:
            switch (format) {
                case ResultFormat::Default:
                    return QStringLiteral("Meter");
                case ResultFormat::Points:
                case ResultFormat::TargetPoints:
                case ResultFormat::TargetPointCollection:
                    return QStringLiteral("Punkte");
                case ResultFormat::Heights:
                    return QStringLiteral("Zentimeter");
                case ResultFormat::Plain:
                    break;
            }
            return {};
        case ResultValueType::Info:
        case ResultValueType::InfoString:
            break;
    }
    return {};
}

QString getAttemptString(ResultValueType kind) {
    return kind == ResultValueType::Time ? QStringLiteral("Lauf") : QStringLiteral("Versuch");
}

bool isNumber(const QString& text) {
    // Text such as "12.5" is accepted on a second try, after its dots become the user's separator.
    if (UserLocale::parseNumber(text))
        return true;
    QString withSeparator = text;
    ReplaceDecimalSeparator(withSeparator, QLatin1Char('.'), UserLocale::decimalSeparator());
    return UserLocale::parseNumber(withSeparator).has_value();
}

void ReplaceDecimalSeparator(QString& text, QChar from, QChar to) {
    text.replace(from, to);
}

}  // namespace plj::client
