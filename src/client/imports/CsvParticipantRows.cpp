#include "client/imports/CsvParticipantRows.h"

#include "core/CsvEncoding.h"
#include "core/CsvReader.h"

namespace plj::client {

namespace {

plj::ws::GenderType genderOf(const QString& cell) {
    const QString upper = cell.toUpper();
    if (upper == QLatin1String("M"))
        return plj::ws::GenderType::MALE;
    if (upper == QLatin1String("W"))
        return plj::ws::GenderType::FEMALE;
    return plj::ws::GenderType::NotSpecified;
}

}  // namespace

CsvParticipantRows::Result CsvParticipantRows::collect(QByteArrayView file) {
    Result result;
    const CsvEncoding::Kind encoding = CsvEncoding::detect(file);
    const CsvReader::Result read = CsvReader::read(CsvEncoding::withoutByteOrderMark(file));
    if (!read.ok()) {
        result.error = read.error;
        return result;
    }
    result.request = std::make_unique<TImportRequest>();
    TImportRequest& request = *result.request;
    for (qsizetype r = 1; r < read.rows.size(); ++r) {
        const CsvReader::Row& row = read.rows[r];
        if (row.size() < 4) {
            ++result.faulty;
            continue;
        }
        const auto cell = [&](qsizetype i) {
            return i < row.size() ? CsvEncoding::decode(row[i], encoding).trimmed() : QString();
        };
        const QString givenName = cell(0);
        const QString team = cell(2);
        const QString ageClass = cell(3);
        if (givenName.isEmpty())
            continue;
        if (!team.isEmpty() && ageClass.isEmpty()) {
            ++result.faulty;
            continue;
        }
        ++result.valid;
        const int ageClassIndex = request.addAgeClass(ageClass);
        const int clubIndex = request.addClub(cell(6));
        const int teamIndex = request.addTeam(team, ageClassIndex);
        bool isNumber = false;
        int year = cell(4).toInt(&isNumber);
        if (!isNumber)
            year = 0;
        request.addAthlete(givenName, cell(1), genderOf(cell(5)), year, 0, teamIndex,
                           clubIndex);
    }
    return result;
}

}  // namespace plj::client
