#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Exchange-file records written the way the timing system writes them: every field padded to
// its width and ended by a TAB, every record ended by CR LF, text in the DOS character set.
namespace plj::client::test {

inline QByteArray padded(const QByteArray& value, int width) {
    return value.leftJustified(width, ' ', true) + '\t';
}

// A run's header record; the fixed values are those the timing system sends back.
inline QByteArray runHeader(const QByteArray& timingId, const QByteArray& heat,
                            const QByteArray& title, const QByteArray& date = "14062026",
                            const QByteArray& time = "10:35", const QByteArray& field3 = "SD ") {
    return padded("B01", 3) + padded("W ", 2) + padded(field3, 3) + padded("50  ", 4) +
           padded(title, 45) + padded("1 ", 2) + padded(timingId, 2) + padded("EL", 2) +
           padded("2 ", 2) + padded(heat, 2) + padded("", 4) + padded(date, 8) + padded(time, 5) +
           padded("3", 3) + padded("", 12) + "\r\n";
}

// A result record: position, result text, rank, bib, surname, given name, team, date.
inline QByteArray resultRecord(int position, const QByteArray& result, int rank, int bib,
                               const QByteArray& surname, const QByteArray& given,
                               const QByteArray& team) {
    return padded(QByteArray::number(position), 3) + padded(result, 12) +
           padded(QByteArray::number(rank), 3) + padded(QByteArray::number(bib), 5) +
           padded(surname, 28) + padded(given, 23) + padded(team, 30) + padded("14062026", 8) +
           "\r\n";
}

}  // namespace plj::client::test
