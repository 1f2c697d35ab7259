/*
 * Writes start-list heats in the timing system's fixed-width, TAB-ended records, and reads its run
 * headers and result records back, refusing any record with the wrong shape and putting the reason
 * into the error string. Numbers are read only as plain digits, at most six of them; times are
 * decoded digit by digit from fixed positions. Run files get names built from two two-digit
 * numbers, and a binary first line holding a flag byte, the run time as a day number and the title
 * padded with NUL bytes.
 */
#include "client/timing/TimingRecords.h"

#include <QRegularExpression>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "client/timing/DosCharset.h"

namespace plj::client::timing {

namespace {

const QByteArray kCrLf("\r\n");
// A header record begins with the B01 field and its TAB, exactly as field writes it.
const QByteArray kHeaderStart("B01\t");

// "%2d": a leading blank for one digit.
QByteArray twoDigits(int value) {
    // For example, 7 gives " 7" and 12 gives "12"; a value with more digits keeps all of them.
    return QByteArray::number(value).rightJustified(2, ' ');
}

QByteArray rightTrimmed(QByteArray bytes) {
    // Only blanks are removed, not TABs or other whitespace as trimmed() would remove.
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

// The TAB-terminated fields of a record without its CR LF; nothing when the record does not
// end with CR LF after a TAB or does not have count fields.
std::optional<QList<QByteArray>> fieldsOf(const QByteArray& line, int count, QString* error) {
    // Example: "a\tb\t\r\n" with count 2 splits into "a", "b" and "". The empty last part shows
    // that the final field ended with a TAB, and it is dropped before returning.
    if (!line.endsWith(kCrLf)) {
        *error = QStringLiteral("Datensatz unvollständig (kein Zeilenende)");
        return std::nullopt;
    }
    QList<QByteArray> parts = line.chopped(2).split('\t');
    if (parts.size() != count + 1 || !parts.back().isEmpty()) {
        *error =
            QStringLiteral("Datensatz mit %1 statt %2 Feldern").arg(parts.size() - 1).arg(count);
        return std::nullopt;
    }
    parts.removeLast();
    return parts;
}

std::optional<int> number(const QByteArray& text) {
    // Surrounding blanks are removed first, so a padded field such as "  12" reads as 12.
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // At most six digits, so the largest value is 999999, which int holds without overflow.
    if (t.size() > 6)
        return std::nullopt;
    return t.toInt();
}

// An optional number: blank is 0.
std::optional<int> numberOrZero(const QByteArray& text) {
    // Only a blank field counts as 0; any other text must still be plain digits.
    if (text.trimmed().isEmpty())
        return 0;
    return number(text);
}

QString fromDosTrimmed(const QByteArray& bytes) {
    return fromDos(bytes).trimmed();
}

}  // namespace

QByteArray field(const QByteArray& value, int width) {
    // Always width + 1 bytes. For example, field("12345", 3) gives "123\t" and field("7", 3) gives
    // "7  \t".
    return value.left(width).leftJustified(width, ' ') + '\t';
}

bool isEmptyLane(const TTimingExportParticipant& participant) {
    // Either the placeholder given name and surname together or the placeholder team name marks
    // the lane as empty.
    return (participant.givenName == QStringLiteral("Leere") &&
            participant.surName == QStringLiteral("Bahn")) ||
           participant.teamName == QStringLiteral("Leere Bahn");
}

QByteArray startListHeat(int timingId, int highestHeat, const TTimingExportHeat& heat,
                         const QDateTime& now) {
    // The records are built first because the header carries the count of lanes that are not
    // empty. With no such lane, nothing is returned, not even a header.
    QByteArray records;
    int count = 0;
    for (const TTimingExportParticipant& p : heat.participants) {
        if (isEmptyLane(p))
            continue;
        ++count;
        records += field(QByteArray::number(p.position), 3);
        // The result and rank fields of a start list are written blank at their widths;
        // parseResultRecord reads them at positions 1 and 2.
        records += field({}, 12);
        records += field({}, 3);
        records += field(QByteArray::number(p.bib), 5);
        records += field(toDos(p.surName), 28);
        records += field(toDos(p.givenName), 23);
        records += field(toDos(p.teamName), 30);
        records += field({}, 8);
        records += kCrLf;
    }
    if (count == 0)
        return {};
    QByteArray header;
    header += field("B01", 3);
    header += field("W ", 2);
    header += field("SD ", 3);
    header += field("50  ", 4);
    header += field(toDos(heat.title), 45);
    header += field("1 ", 2);
    // The timing id and heat number are written in "%2d" form, while the highest heat is written
    // without padding.
    header += field(twoDigits(timingId), 2);
    header += field("EL", 2);
    header += field(QByteArray::number(highestHeat), 2);
    header += field(twoDigits(heat.heatNo), 2);
    header += field({}, 4);
    // Date and time use the ddMMyyyy and hh:mm formats that parseRunHeader reads back.
    header += field(now.date().toString(QStringLiteral("ddMMyyyy")).toLatin1(), 8);
    header += field(now.time().toString(QStringLiteral("hh:mm")).toLatin1(), 5);
    header += field(QByteArray::number(count), 3);
    header += field({}, 12);
    header += kCrLf;
    return header + records;
}

bool isRunHeaderStart(const QByteArray& bytes) {
    return bytes.startsWith(kHeaderStart);
}

std::optional<RunHeader> parseRunHeader(const QByteArray& line, QString* error) {
    if (!isRunHeaderStart(line)) {
        *error = QStringLiteral("kein Kopfsatz eines Laufs (\"B01\")");
        return std::nullopt;
    }
    // The 15 fields are at the same positions startListHeat writes: title at 4, timing id at 6,
    // heat at 9, date at 11 and time at 12.
    const auto fields = fieldsOf(line, 15, error);
    if (!fields)
        return std::nullopt;
    const QList<QByteArray>& f = *fields;
    RunHeader header;
    // Only the first two bytes of the id field are read, so " 5" gives 5.
    const std::optional<int> id = number(f[6].left(2));
    if (!id) {
        *error = QStringLiteral("Zeitmessungs-ID \"%1\" ist keine Zahl").arg(fromDos(f[6]));
        return std::nullopt;
    }
    header.timingId = *id;
    const std::optional<int> heat = number(f[9]);
    // A heat above 99 is refused, so the heat always fits the two characters of a run file name.
    if (!heat || *heat > 99) {
        *error = QStringLiteral("Laufnummer \"%1\" ist keine Zahl").arg(fromDos(f[9]));
        return std::nullopt;
    }
    header.heatNo = *heat;
    header.title = rightTrimmed(f[4].left(kTitleBytes));
    // Only a date of exactly 8 bytes and a time of exactly 5 bytes are parsed; any other length
    // makes them invalid and the header is refused.
    const QDate date = f[11].size() == 8 ? QDate::fromString(QString::fromLatin1(f[11]),
                                                             QStringLiteral("ddMMyyyy"))
                                         : QDate();
    const QTime time = f[12].size() == 5
                           ? QTime::fromString(QString::fromLatin1(f[12]), QStringLiteral("hh:mm"))
                           : QTime();
    if (!date.isValid() || !time.isValid()) {
        *error = QStringLiteral("Datum \"%1\" oder Uhrzeit \"%2\" nicht lesbar")
                     .arg(QString::fromLatin1(f[11]), QString::fromLatin1(f[12]));
        return std::nullopt;
    }
    header.time = QDateTime(date, time);
    return header;
}

std::optional<ws::ResultType> decodeTimingResult(const QByteArray& text, QString* error) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const char first = text.front();
    // A leading blank or digit means a time; any other first byte is read as an info code.
    if (first == ' ' || (first >= '0' && first <= '9')) {
        // "HH:MM:SS.zzz"; a blank stands for 0.
        static constexpr int kDigitPositions[] = {0, 1, 3, 4, 6, 7, 9, 10, 11};
        static constexpr qint64 kWeights[] = {36000000, 3600000, 600000, 60000, 10000,
                                              1000,     100,     10,     1};
        qint64 ms = 0;
        bool anyDigit = false;
        bool readable = true;
        // The first pass checks every byte: positions 2 and 5 allow ':' or blank, position 8
        // allows '.', ',' or blank, from 12 on only blanks are allowed, and all other positions
        // allow digits or blanks. Digits are added only after every byte has passed.
        for (int i = 0; i < text.size() && readable; ++i) {
            const char c = text[i];
            if (i == 2 || i == 5)
                readable = c == ':' || c == ' ';
            else if (i == 8)
                readable = c == '.' || c == ',' || c == ' ';
            else if (i >= 12)
                readable = c == ' ';
            else
                readable = c == ' ' || (c >= '0' && c <= '9');
        }
        if (readable) {
            for (int k = 0; k < 9; ++k) {
                const int pos = kDigitPositions[k];
                // Positions beyond the end of the text are skipped, so digits count from the left:
                // " 5" reads as 5 hours.
                if (pos < text.size() && text[pos] != ' ') {
                    ms += kWeights[k] * (text[pos] - '0');
                    anyDigit = true;
                }
            }
        }
        if (!readable) {
            *error = QStringLiteral("Zeit \"%1\" nicht lesbar").arg(fromDos(text));
            return std::nullopt;
        }
        // A text with separators but only blanks at the digit positions, such as "  :  :  .   ",
        // gives no result and no error.
        if (!anyDigit)
            return std::nullopt;
        ws::ResultType result;
        result.Type_ = ws::ResultValueType::Time;
        result.TimeInSeconds = double(ms) / 1000.0;
        return result;
    }
    ws::ResultType result;
    result.Type_ = ws::ResultValueType::Info;
    // Only the first byte decides, so "d" and "disq" both give disq. Any other byte gives no
    // result and no error.
    switch (first) {
        case 'a':
            result.Info = ws::ResultInfo::aufg;
            break;
        case 'b':
            result.Info = ws::ResultInfo::ab;
            break;
        case 'd':
            result.Info = ws::ResultInfo::disq;
            break;
        case 'n':
            result.Info = ws::ResultInfo::na;
            break;
        default:
            return std::nullopt;
    }
    return result;
}

std::optional<TTimingExportParticipant> parseResultRecord(const QByteArray& line, QString* error) {
    // The 8 fields are position, result, rank, bib, surname, given name and team; the eighth is
    // not read.
    const auto fields = fieldsOf(line, 8, error);
    if (!fields)
        return std::nullopt;
    const QList<QByteArray>& f = *fields;
    TTimingExportParticipant p;
    const std::optional<int> position = number(f[0]);
    // Rank and bib may be blank, and then read as 0; the position must be a number.
    const std::optional<int> rank = numberOrZero(f[2]);
    const std::optional<int> bib = numberOrZero(f[3]);
    if (!position || !rank || !bib) {
        *error = QStringLiteral("Position, Platz oder Startnummer ist keine Zahl");
        return std::nullopt;
    }
    QString resultError;
    // A separate error string tells an unreadable time (error set) apart from no result at all
    // (error empty).
    p.result = decodeTimingResult(f[1], &resultError);
    if (!resultError.isEmpty()) {
        *error = resultError;
        return std::nullopt;
    }
    // The rank is kept only inside a result; a record without a result drops it.
    if (p.result)
        p.result->Rank = *rank;
    p.position = *position;
    p.bib = *bib;
    p.surName = fromDosTrimmed(f[4]);
    p.givenName = fromDosTrimmed(f[5]);
    p.teamName = fromDosTrimmed(f[6]);
    return p;
}

QString runFileName(int timingId, int heatNo) {
    // Example: timing id 5 and heat 12 give " 512.tmp", which becomes "_512.tmp".
    return QString::fromLatin1(twoDigits(timingId) + twoDigits(heatNo) + ".tmp")
        .replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool parseRunFileName(const QString& name, int* timingId, int* heatNo) {
    static const QRegularExpression pattern(
        QStringLiteral("^([_0-9]{2})([_0-9]{2})[A-Za-z0-9_]*\\.tmp$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    *timingId = match.captured(1).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed().toInt();
    *heatNo = match.captured(2).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed().toInt();
    return true;
}

double toDayNumber(const QDateTime& time) {
    static const QDate epoch(1899, 12, 30);
    // The fraction of the day comes from the milliseconds since midnight: 31.12.1899 at 12:00
    // gives 1.5.
    return double(epoch.daysTo(time.date())) + time.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromDayNumber(double days) {
    static const QDate epoch(1899, 12, 30);
    // A value that is not finite or is beyond ±3e6 days gives an invalid QDateTime.
    if (!std::isfinite(days) || std::abs(days) > 3.0e6)
        return {};
    // floor keeps the fraction positive for negative values: -0.25 becomes day -1 plus 0.75, which
    // is 29.12.1899 at 18:00.
    const double whole = std::floor(days);
    const int ms = int(std::lround((days - whole) * 86400000.0));
    // Rounding a fraction just below 1 can give 86400000 ms; the clamp keeps the time on the same
    // day at 23:59:59.999.
    return QDateTime(epoch.addDays(qint64(whole)), QTime(0, 0).addMSecs(std::min(ms, 86399999)));
}

QByteArray runFilePrefix(bool imported, const QDateTime& time, const QByteArray& title) {
    QByteArray prefix;
    prefix.append(imported ? 'I' : 'N');
    const double days = toDayNumber(time);
    char bytes[8];
    // The double is written as 8 little-endian bytes, whatever the host's byte order.
    qToLittleEndian(days, bytes);
    prefix.append(bytes, 8);
    // The title is padded with NUL bytes to exactly kTitleBytes, so the prefix is always
    // kRunPrefixBytes (57) long.
    prefix.append(title.left(kTitleBytes).leftJustified(kTitleBytes, '\0'));
    prefix.append(kCrLf);
    return prefix;
}

}  // namespace plj::client::timing
