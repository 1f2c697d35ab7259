/*
 * Formats a read issue, putting its line number first when one is known.
 */
#include "client/timing/TimingTypes.h"

namespace plj::client {

QString TTimingIssue::message() const {
    return line > 0 ? QStringLiteral("Zeile %1: %2").arg(line).arg(text) : text;
}

}  // namespace plj::client
