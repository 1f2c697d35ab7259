#pragma once

#include <QString>
#include <QStringList>

namespace plj::client {

// The counts of a zone tally: one per zone, zone n worth n points. As text (stored with the
// result) each count is written when it is above 0 and followed by ";", all empty counts give
// the empty text.
class TallyList {
public:
    static constexpr int kZones = 15;

    // The text of the counts as typed (blank: 0).
    static QString text(const QStringList& counts);
    // The counts of a stored text, kZones of them: missing fields are empty, fields beyond the
    // last zone are dropped.
    static QStringList counts(const QString& text);
    // The total over the zones, or minus the zone (from 1) of the first count that is not a
    // non-negative whole number (or makes the total overflow). A blank count is 0.
    static int total(const QStringList& counts);
    // A count as typed: blank is 0, -1 for anything that is no non-negative whole number.
    static int countOf(const QString& typed);
};

}  // namespace plj::client
