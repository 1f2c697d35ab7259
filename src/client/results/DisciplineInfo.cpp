/*
 * Fills a client discipline record from the server's discipline data and from three stored UI
 * texts, and parses its height list into numbers.
 */
#include "client/results/DisciplineInfo.h"

#include <QStringList>

namespace plj::client {

TDisciplineInfo TDisciplineInfo::fromDisciplin(const ws::DisciplinType& discipline) {
    TDisciplineInfo info;
    info.disciplineId = discipline.DisciplinID;
    info.name = discipline.Name;
    info.fullName = discipline.FullName;
    info.barcode = discipline.Barcode;
    info.resultAssignment = discipline.ResultAssignment;
    info.ageClassId = discipline.AgeClassID;
    info.squadAssignment = discipline.SquadAssignment;
    info.maxParticipantsPerHeat = discipline.maxParticipantsPerHeat;
    // Without a result table type, team stays false and resultsPerRow 1; without a constraint,
    // both attempt bounds stay 0.
    if (discipline.ResultTableType) {
        info.team = discipline.ResultTableType->Team;
        info.resultsPerRow = discipline.ResultTableType->ResultsPerRow;
    }
    if (discipline.resultPerRowConstraint) {
        info.maxAttempts = discipline.resultPerRowConstraint->maxValue;
        info.minAttempts = discipline.resultPerRowConstraint->minValue;
    }
    return info;
}

std::vector<ws::UiInfoKey> TDisciplineInfo::uiInfoKeys() const {
    // The caller must pass the answers to applyUiInfos in this same order: result type, format,
    // heights.
    return {ws::UiInfoKey{kResultTypeKey, disciplineId},
            ws::UiInfoKey{kResultFormatKey, disciplineId},
            ws::UiInfoKey{kHeightListKey, disciplineId}};
}

void TDisciplineInfo::applyUiInfos(const QString& resultType, const QString& formatKey,
                                   const QString& heights) {
    resultValueType = UIInfoToResultValueType(resultType);
    resultFormat = uiInfoStringToResultFormat(formatKey);
    heightList = heights;
}

QList<int> TDisciplineInfo::heightValues() const {
    QList<int> values;
    // An empty list gives no values rather than a single 0.
    if (heightList.isEmpty())
        return values;
    // split keeps empty pieces, so "150; 155;" gives 150, 155 and 0, and "x" also gives 0; each
    // piece keeps its position in the list.
    const QStringList pieces = heightList.split(QLatin1Char(';'));
    for (const QString& piece : pieces) {
        bool ok = false;
        const int value = piece.trimmed().toInt(&ok);
        values.append(ok ? value : 0);
    }
    return values;
}

}  // namespace plj::client
