#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// A single discipline as the result finder lists it.
struct TDiscAgeInfo {
    int disciplineId = 0;
    int ageClassId = 0;  // 0 = none
    QString name;
    bool operator==(const TDiscAgeInfo&) const = default;
};

// The disciplines the result finder offers: only single ones (a team's results are not the
// athlete's), filtered by age class.
class FinderDisciplines {
public:
    FinderDisciplines() = delete;

    static QList<TDiscAgeInfo> singles(const std::vector<plj::ws::DisciplinType>& disciplines);
    // Those of the age class; all of them for 0.
    static QList<TDiscAgeInfo> ofAgeClass(const QList<TDiscAgeInfo>& disciplines, int ageClassId);
    // "Disziplinname", "ID" (the id's absolute value).
    static QStringList cells(const TDiscAgeInfo& discipline);
    static QStringList captions();
};

}  // namespace plj::client
