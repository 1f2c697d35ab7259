/*
 * Converts a zone tally between typed counts, its stored semicolon text and the points total;
 * text() and total() both read each cell through countOf, so blank and invalid cells are treated
 * alike.
 */
#include "client/tally/TallyList.h"

#include <algorithm>
#include <limits>

namespace plj::client {

int TallyList::countOf(const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    // A negative number gives -1 as well, unlike a blank, which is 0.
    return ok && value >= 0 ? value : -1;
}

QString TallyList::text(const QStringList& counts) {
    QString text;
    bool any = false;
    for (int zone = 0; zone < kZones; ++zone) {
        const int count = countOf(counts.value(zone));
        if (count > 0) {
            text += QString::number(count);
            any = true;
        }
        // Every zone gets its separator, so a count's position marks its zone: "2","","1" give
        // "2;;1;" plus twelve more ";".
        text += QLatin1Char(';');
    }
    return any ? text : QString();
}

QStringList TallyList::counts(const QString& text) {
    QStringList fields = text.split(QLatin1Char(';'));
    QStringList counts;
    for (int zone = 0; zone < kZones; ++zone)
        counts << fields.value(zone);
    return counts;
}

int TallyList::total(const QStringList& counts) {
    qint64 total = 0;
    for (int zone = 1; zone <= kZones; ++zone) {
        const int count = countOf(counts.value(zone - 1));
        // Counts "2","","1" give 1*2 + 3*1 = 5, while an "x" in zone 2 returns -2 before later
        // zones are read.
        total += qint64(zone) * std::max(count, 0);
        // A count so large that the total no longer fits is as unusable as a wrong one.
        if (count < 0 || total > std::numeric_limits<int>::max())
            return -zone;
    }
    return int(total);
}

}  // namespace plj::client
