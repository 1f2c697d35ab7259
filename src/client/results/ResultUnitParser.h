#pragma once

#include <QString>

namespace plj::client {

// The result-unit pattern language: the server prescribes per result table how a numeric
// value is rendered, e.g. "$(/60|.0):$(%60|.2|.-2) min" for minutes and seconds.
//
// The pattern is copied as it stands except for "$" and the character after it:
//   $$  $)  $|   the character itself          $P   "Pkt"
//   $( items )   the value transformed by the items, separated by "|":
//                *p multiply, /p divide and truncate, %p remainder, a absolute value,
//                .p decimals (p >= 0) or minimum integer width (p < 0)
//   $?(a|b|c|d)  c when a equals b, else d (taken literally)
//
// Throws EInvalidResultUnitPattern for a malformed pattern; nothing partial is returned.
// Patterns come from the server, so the renderer never trusts them: divisors of zero are
// errors, decimals are limited to 0-15 and the integer width to 30.
class ResultUnitParser {
public:
    ResultUnitParser() = delete;

    static QString parseResultValue(const QString& pattern, double value);

    static constexpr int kMaxDecimals = 15;
    static constexpr int kMaxIntegerWidth = 30;

private:
    // Content of the bracket opened just before `pos`; on return `pos` is after its ")".
    static QString getExpressionInBracket(const QString& pattern, qsizetype& pos);
    static QString parseExpression(const QString& expression, double value);
    static QString parseCondition(const QString& condition);
    static QString formatValue(double value, int decimals, int minIntegerWidth);
    static double readParameter(QStringView parameter);
};

}  // namespace plj::client
