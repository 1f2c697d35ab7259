#pragma once

#include <QString>
#include <functional>
#include <optional>

// The parameter texts of an aggregator instance and the "$(" … ")" names in its labels. A
// parameter text is a number ("." as decimal separator), an attempt expression ("#Versuche+n",
// "#Versuche-n": the discipline's results per row plus or minus n), or the name of a global
// parameter, written bare or as "$(name)".
namespace plj::client::AggregatorParams {

// The value of a global parameter by name, or nothing when there is none of that name.
using GlobalLookup = std::function<std::optional<double>(const QString& name)>;

// n of "#Versuche+n" and -n of "#Versuche-n"; nothing for any other text.
std::optional<int> attemptOffset(const QString& text);
// The text as a number with "." as decimal separator; nothing when it is none.
std::optional<double> plainNumber(const QString& text);
// The global parameter the text names: the name inside "$(" … ")", else the text itself.
QString globalName(const QString& text);

// The value of a parameter text; nothing when it cannot be resolved.
std::optional<double> resolve(const QString& text, int resultsPerRow, const GlobalLookup& globals);

// A value in a label: without decimals when whole, else with two.
QString formatValue(double value);

// Replaces every "$(name)" of text by map(name), left to right; an unclosed "$(" and what
// follows it stay as they are.
QString substitute(const QString& text, const std::function<QString(const QString&)>& map);

// The text to store for a parameter cell as typed: a number in the user's notation or with
// "." becomes the number with "."; a global parameter name (bare or "$(name)") or an attempt
// expression stays as it is; anything else gives nothing.
std::optional<QString> normalise(const QString& cell,
                                 const std::function<bool(const QString& name)>& isGlobal);

}  // namespace plj::client::AggregatorParams
