/*
 * Interprets aggregator parameter texts. resolve tries a plain number, then an attempt expression
 * measured against the results per row, then a global parameter name. normalise checks a typed
 * cell against the same three forms before it is stored. substitute and formatValue build label
 * texts from "$(name)" placeholders.
 */
#include "client/evaluation/AggregatorParams.h"

#include <algorithm>
#include <cmath>

#include "core/UserLocale.h"

namespace plj::client::AggregatorParams {

namespace {

const QString kAttemptPlus = QStringLiteral("#Versuche+");
const QString kAttemptMinus = QStringLiteral("#Versuche-");
const QString kOpen = QStringLiteral("$(");

}  // namespace

std::optional<int> attemptOffset(const QString& text) {
    const bool plus = text.startsWith(kAttemptPlus);
    if (!plus && !text.startsWith(kAttemptMinus))
        return std::nullopt;
    // Both prefixes have the same length, so one mid serves both. Example: "#Versuche-2" leaves
    // rest "2" and gives -2.
    const QString rest = text.mid(kAttemptPlus.size()).trimmed();
    // Digits only: a second sign or a fraction is no attempt expression.
    if (rest.isEmpty() ||
        !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    bool ok = false;
    const int n = rest.toInt(&ok);
    // toInt can still fail on a digit run too long for int, which then gives nothing.
    if (!ok)
        return std::nullopt;
    return plus ? n : -n;
}

std::optional<double> plainNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);  // C locale: "." only
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString globalName(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(kOpen) && t.endsWith(QLatin1Char(')')))
        return t.mid(2, t.size() - 3).trimmed();
    return t;
}

std::optional<double> resolve(const QString& text, int resultsPerRow, const GlobalLookup& globals) {
    // The order matters: a text that parses as a number is never looked up as a name. Example:
    // "#Versuche+1" with 3 results per row resolves to 4.0.
    if (auto number = plainNumber(text))
        return number;
    if (auto offset = attemptOffset(text.trimmed()))
        return double(resultsPerRow + *offset);
    const QString name = globalName(text);
    // An empty name, or no lookup function at all, gives nothing rather than calling globals.
    if (name.isEmpty() || !globals)
        return std::nullopt;
    return globals(name);
}

QString formatValue(double value) {
    // Example: 2.0 gives "2", while 2.345 is formatted by UserLocale with two decimals.
    if (value == std::floor(value))
        return UserLocale::formatFixed(value, 0);
    return UserLocale::formatFixed(value, 2);
}

QString substitute(const QString& text, const std::function<QString(const QString&)>& map) {
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(kOpen, from);
        if (open < 0) {
            out += text.mid(from);
            return out;
        }
        out += text.mid(from, open - from);
        // The ")" is searched only after "$(", so "$()" maps an empty name. Example: "a$(x)b"
        // becomes "a" + map("x") + "b".
        const qsizetype close = text.indexOf(QLatin1Char(')'), open + 2);
        if (close < 0) {
            out += text.mid(open);
            return out;
        }
        out += map(text.mid(open + 2, close - open - 2));
        from = close + 1;
    }
}

std::optional<QString> normalise(const QString& cell,
                                 const std::function<bool(const QString& name)>& isGlobal) {
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString withSeparator = text;
    // Turning "." into the user's separator lets both "1.5" and the user's own notation parse.
    // QString::number then writes the value back with ".". Example: in a comma locale, "1.5"
    // becomes "1,5", parses to 1.5, and is stored as "1.5".
    withSeparator.replace(QLatin1Char('.'), UserLocale::decimalSeparator());
    if (auto value = UserLocale::parseNumber(withSeparator))
        return QString::number(*value, 'g', 15);
    // An attempt expression is stored as typed, apart from trimming.
    if (attemptOffset(text))
        return text;
    // The global name is checked inside "$(" … ")", but the stored text keeps the form the user
    // typed.
    if (isGlobal && isGlobal(globalName(text)))
        return text;
    return std::nullopt;
}

}  // namespace plj::client::AggregatorParams
