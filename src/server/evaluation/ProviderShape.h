#pragma once

#include <QString>

namespace plj::server {

// What kind of values a result table holds, as far as the server knows it. A discipline's
// kind comes from its stored result type and format; Unknown (nothing stored) fits every
// input.
enum class ValueKind { Unknown, Distance, Time, Rank, InfoString, Points };

// The shape of a result provider's table.
struct ProviderShape {
    bool team = false;
    int resultsPerRow = 1;
    QString pattern;
    ValueKind kind = ValueKind::Unknown;
};

}  // namespace plj::server
