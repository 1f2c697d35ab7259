/*
 * Renders a numeric value through a server-supplied pattern in one left-to-right pass.
 * parseResultValue copies ordinary characters and dispatches each "$" operator.
 * getExpressionInBracket cuts out each bracketed operand and moves the shared position past its
 * closing bracket. The operand then goes to parseExpression, which transforms the value and
 * formats it through formatValue, or to parseCondition, which picks one of two literal texts. Any
 * malformed part throws, so the caller gets either the whole text or an exception.
 */
#include "client/results/ResultUnitParser.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "client/results/EInvalidResultUnitPattern.h"
#include "core/UserLocale.h"

namespace plj::client {

namespace {

// Rounds a parameter that was read as a double to a whole number within [low, high].
int clampedRound(double value, int low, int high) {
    return static_cast<int>(std::clamp(std::round(value), double(low), double(high)));
}

}  // namespace

QString ResultUnitParser::parseResultValue(const QString& pattern, double value) {
    QString out;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern[pos++];
        if (c != QLatin1Char('$')) {
            out += c;
            continue;
        }
        if (pos >= pattern.size()) {
            throw EInvalidResultUnitPattern(QStringLiteral("\"$\" muss ein Operator folgen"));
        }
        const QChar op = pattern[pos++];
        switch (op.unicode()) {
            case u'$':
            case u')':
            case u'|':
                out += op;
                break;
            case u'P':
                out += QStringLiteral("Pkt");
                break;
            case u'(':
                // Every "$(" works on the original value, not on an earlier expression's result.
                // With 83.45 and the header's pattern, /60 gives "1" and %60 gives 23.45 with two
                // decimals and width 2. With "," as separator the text is "1:23,45 min".
                out += parseExpression(getExpressionInBracket(pattern, pos), value);
                break;
            case u'?':
                // Unlike "$(", the condition must check and skip its "(" here, since only "$?" has
                // been consumed.
                if (pos >= pattern.size() || pattern[pos] != QLatin1Char('(')) {
                    throw EInvalidResultUnitPattern(QStringLiteral(
                        "Operator \"$?\" muss von einer Klammer \"(\" gefolgt sein"));
                }
                ++pos;
                out += parseCondition(getExpressionInBracket(pattern, pos));
                break;
            default:
                throw EInvalidResultUnitPattern(QStringLiteral("Operator \"$") + op +
                                                QStringLiteral("\" ist nicht bekannt"));
        }
    }
    return out;
}

QString ResultUnitParser::getExpressionInBracket(const QString& pattern, qsizetype& pos) {
    const qsizetype start = pos;
    int depth = 1;
    while (pos < pattern.size()) {
        const QChar c = pattern[pos];
        // A "$" or "?" always skips the following character, so "$)" inside brackets does not
        // close them. When that character is "(", as in "$(", the depth rises.
        if (c == QLatin1Char('$') || c == QLatin1Char('?')) {
            if (pos + 1 >= pattern.size()) {
                throw EInvalidResultUnitPattern(
                    QStringLiteral("\"$\" oder \"?\" muss ein Operator/eine Klammer folgen"));
            }
            if (pattern[pos + 1] == QLatin1Char('('))
                ++depth;
            pos += 2;
            continue;
        }
        // The closing bracket is left out of the returned content and consumed. Reaching the end
        // while depth is above 0 falls through to the error below.
        if (c == QLatin1Char(')') && --depth == 0) {
            const QString content = pattern.mid(start, pos - start);
            ++pos;
            return content;
        }
        ++pos;
    }
    throw EInvalidResultUnitPattern(QStringLiteral("Schließende Klammer \")\" nicht gefunden"));
}

double ResultUnitParser::readParameter(QStringView parameter) {
    // The server writes "." whatever the user's separator is; both are accepted.
    QString text = parameter.toString();
    text.replace(QLatin1Char('.'), UserLocale::decimalSeparator());
    const std::optional<double> number = UserLocale::parseNumber(text);
    if (!number)
        throw EInvalidResultUnitPattern(QStringLiteral("Ungültiger Parameter für Operator"));
    return *number;
}

QString ResultUnitParser::parseExpression(const QString& expression, double value) {
    // The defaults are two decimals and no minimum width. Items apply left to right, so "*100|.0"
    // on 1.234 gives 123.4, shown as "123".
    double v = value;
    int decimals = 2;
    int minIntegerWidth = 0;
    const QStringList items = expression.split(QLatin1Char('|'));
    for (const QString& item : items) {
        if (item.isEmpty())
            continue;
        const QChar op = item.front();
        const QStringView parameter = QStringView(item).mid(1);
        switch (op.unicode()) {
            case u'*':
                v *= readParameter(parameter);
                break;
            case u'/':
            case u'%': {
                const double p = readParameter(parameter);
                // A zero divisor would render "inf" or "nan"; the pattern is refused instead.
                if (p == 0) {
                    throw EInvalidResultUnitPattern(
                        QStringLiteral("Ungültiger Parameter für Operator"));
                }
                // Both operations divide with truncation toward zero, so the remainder takes the
                // dividend's sign. 83.45 / 60 gives 1, 83.45 % 60 gives 23.45, and -7 % 3 gives
                // -1.
                v = op == QLatin1Char('/') ? std::trunc(v / p) : v - std::trunc(v / p) * p;
                break;
            }
            case u'a':
                v = std::fabs(v);
                break;
            case u'.': {
                const double p = readParameter(parameter);
                // ".2" sets two decimals and ".-2" a minimum integer width of 2. A later item of
                // the same kind overrides an earlier one.
                if (p >= 0) {
                    decimals = clampedRound(p, 0, kMaxDecimals);
                } else {
                    minIntegerWidth = clampedRound(-p, 0, kMaxIntegerWidth);
                }
                break;
            }
            default:
                throw EInvalidResultUnitPattern(QStringLiteral("Operator \"") + op +
                                                QStringLiteral("\" wird nicht unterstützt"));
        }
    }
    return formatValue(v, decimals, minIntegerWidth);
}

QString ResultUnitParser::formatValue(double value, int decimals, int minIntegerWidth) {
    QString text = UserLocale::formatFixed(value, decimals);
    if (minIntegerWidth > 1) {
        qsizetype integerEnd = text.indexOf(UserLocale::decimalSeparator());
        if (integerEnd < 0)
            integerEnd = text.size();
        // The width counts digits: a negative value gets its zeros after the minus sign
        // ("-07"), never in front of it.
        const qsizetype digitsStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        const qsizetype digits = integerEnd - digitsStart;
        // With "," as separator, "7,5" at width 3 has 1 digit before the separator and gets "00",
        // giving "007,5".
        if (digits < minIntegerWidth) {
            text.insert(digitsStart, QString(minIntegerWidth - digits, QLatin1Char('0')));
        }
    }
    return text;
}

QString ResultUnitParser::parseCondition(const QString& condition) {
    const QStringList arguments = condition.split(QLatin1Char('|'));
    // The texts are compared literally and not evaluated, so "$?(a|a|yes|no)" gives "yes"; three
    // or five parts are an error.
    if (arguments.size() != 4) {
        throw EInvalidResultUnitPattern(
            QStringLiteral("Bedingungsoperator \"?\" benötigt 4 parameter"));
    }
    return arguments[0] == arguments[1] ? arguments[2] : arguments[3];
}

}  // namespace plj::client
