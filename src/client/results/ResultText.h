#pragma once

#include <QChar>
#include <QString>

#include "client/results/ResultFormat.h"
#include "protocol/types/ResultTypes.h"

// Result values as text: what the client shows, prints and reads back from typed input.
// Pure functions without state; numbers use the user's decimal separator (UserLocale).
namespace plj::client {

// Display text of a result; "-" for an absent one. A non-empty pattern (the result table's
// ResultUnitPattern) renders distances, times and ranks and may throw
// EInvalidResultUnitPattern.
QString ResultToString(const ws::ResultType* result, ResultFormat format, const QString& pattern);
inline QString ResultToString(const ws::ResultType& result, ResultFormat format,
                              const QString& pattern) {
    return ResultToString(&result, format, pattern);
}

// Reads typed text as a result of the discipline's kind; kind Info asks to detect the kind
// from the text. heightsMode is set for the Heights format (a whole number above 9 is read as
// centimetres); isPoints reports a "Pkt" suffix in detection mode. False for text that is no
// valid result of the kind; `result` may then be partly written and is to be discarded.
bool StringToResult(const QString& text, ws::ResultValueType kind, ws::ResultType& result,
                    bool heightsMode, bool& isPoints);
inline bool StringToResult(const QString& text, ws::ResultValueType kind, ws::ResultType& result,
                           bool heightsMode = false) {
    bool isPoints = false;
    return StringToResult(text, kind, result, heightsMode, isPoints);
}

// "disq.", "aufg.", "n.a.", "ab.", "x".
QString ResultInfoToString(ws::ResultInfo info);
// The unit label of a discipline ("Sekunden", "Rang", "Meter", "Punkte", "Zentimeter").
QString GetResultUnit(ws::ResultValueType kind, ResultFormat format);
// "Lauf" for time disciplines, "Versuch" for all others.
QString getAttemptString(ws::ResultValueType kind);

// True when the text is a number with the user's separator, also after every "." is replaced
// by the separator.
bool isNumber(const QString& text);
void ReplaceDecimalSeparator(QString& text, QChar from, QChar to);

}  // namespace plj::client
