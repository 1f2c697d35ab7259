/*
 * Parses and formats schedule times as hours and minutes and steps them in five-minute units.
 */
#include "client/schedule/ScheduleTime.h"

namespace plj::client::ScheduleTime {

std::optional<QTime> parse(const QString& text) {
    QString t = text;
    // Spaces count as zeros, so " 9:30" reads as 09:30; the colon needs one or two hour digits
    // before it and exactly two minute digits after.
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    const int colon = t.indexOf(QLatin1Char(':'));
    if (colon < 1 || colon > 2 || t.size() - colon - 1 != 2)
        return std::nullopt;
    for (int i = 0; i < t.size(); ++i) {
        if (i != colon && !t.at(i).isDigit())
            return std::nullopt;
    }
    const int hour = t.left(colon).toInt();
    const int minute = t.mid(colon + 1).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

QString format(const QTime& time) {
    return time.toString(QStringLiteral("hh:mm"));
}

QTime step(const QTime& time, bool up) {
    const int minutes = time.hour() * 60 + time.minute();
    // Up goes to the next multiple of five; down goes to the lower multiple, or five less when
    // already on one. E.g. 10:07 gives 10:10 and 10:05; 10:05 down gives 10:00. A step past either
    // end of the day keeps the time.
    int next = up ? (minutes / 5 + 1) * 5 : (minutes % 5 != 0 ? minutes / 5 * 5 : minutes - 5);
    if (next < 0 || next >= 24 * 60)
        next = minutes;
    return QTime(next / 60, next % 60);
}

}  // namespace plj::client::ScheduleTime
