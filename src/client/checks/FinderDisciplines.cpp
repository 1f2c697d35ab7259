/*
 * Turns the server's discipline list into the finder's single-discipline entries, filters them by
 * age class and gives each one its two display cells.
 */
#include "client/checks/FinderDisciplines.h"

#include <cstdlib>

namespace plj::client {

QList<TDiscAgeInfo> FinderDisciplines::singles(
    const std::vector<plj::ws::DisciplinType>& disciplines) {
    QList<TDiscAgeInfo> out;
    for (const plj::ws::DisciplinType& d : disciplines) {
        // A discipline is skipped only when its result table type is flagged Team. One without a
        // result table type counts as single.
        if (d.ResultTableType && d.ResultTableType->Team)
            continue;
        // FullName is preferred, with Name used when FullName is empty.
        out.append({d.DisciplinID, d.AgeClassID, d.FullName.isEmpty() ? d.Name : d.FullName});
    }
    return out;
}

QList<TDiscAgeInfo> FinderDisciplines::ofAgeClass(const QList<TDiscAgeInfo>& disciplines,
                                                  int ageClassId) {
    if (ageClassId == 0)
        return disciplines;
    QList<TDiscAgeInfo> out;
    for (const TDiscAgeInfo& d : disciplines) {
        if (d.ageClassId == ageClassId)
            out.append(d);
    }
    return out;
}

QStringList FinderDisciplines::cells(const TDiscAgeInfo& discipline) {
    // The absolute value is shown, so an id of -12 appears as "12".
    return {discipline.name, QString::number(std::abs(discipline.disciplineId))};
}

QStringList FinderDisciplines::captions() {
    return {QStringLiteral("Disziplinname"), QStringLiteral("ID")};
}

}  // namespace plj::client
