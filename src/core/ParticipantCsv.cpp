/*
 * Turns the bytes of a participant spreadsheet export into Participant records. The encoding is
 * detected on the whole file, CsvReader splits the rows without the byte order mark, and each cell
 * is decoded and trimmed on its own. Row 0 is skipped as the header; every other row is kept,
 * counted as faulty or dropped silently.
 */
#include "core/ParticipantCsv.h"

#include "core/CsvEncoding.h"
#include "core/CsvReader.h"

namespace plj {

namespace {

ParticipantCsv::Gender genderOf(const QString& cell) {
    const QString upper = cell.toUpper();
    if (upper == QLatin1String("M"))
        return ParticipantCsv::Gender::Male;
    if (upper == QLatin1String("W"))
        return ParticipantCsv::Gender::Female;
    return ParticipantCsv::Gender::NotSpecified;
}

}  // namespace

ParticipantCsv::Result ParticipantCsv::read(QByteArrayView file) {
    Result result;
    const CsvEncoding::Kind encoding = CsvEncoding::detect(file);
    const CsvReader::Result read = CsvReader::read(CsvEncoding::withoutByteOrderMark(file));
    if (!read.ok()) {
        result.error = read.error;
        return result;
    }
    for (qsizetype r = 1; r < read.rows.size(); ++r) {
        const CsvReader::Row& row = read.rows[r];
        if (row.size() < 4) {
            ++result.faulty;
            continue;
        }
        const auto cell = [&](qsizetype i) {
            return i < row.size() ? CsvEncoding::decode(row[i], encoding).trimmed() : QString();
        };
        Participant p;
        p.givenName = cell(0);
        p.team = cell(2);
        p.ageClass = cell(3);
        // This is checked before the team rule, so a nameless row is never counted as faulty, even
        // with a team but no age class.
        if (p.givenName.isEmpty())
            continue;
        if (!p.team.isEmpty() && p.ageClass.isEmpty()) {
            ++result.faulty;
            continue;
        }
        p.surName = cell(1);
        p.club = cell(6);
        bool isNumber = false;
        p.yearOfBirth = cell(4).toInt(&isNumber);
        if (!isNumber)
            p.yearOfBirth = 0;
        p.gender = genderOf(cell(5));
        result.participants.append(p);
    }
    return result;
}

}  // namespace plj
