#pragma once

#include <QList>
#include <QString>
#include <set>
#include <vector>

#include "client/results/ResultFormat.h"
#include "protocol/types/AggregatorTypes.h"
#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// The client's record of one discipline: the server's discipline data plus the result kind,
// result format and height list that the client keeps as UI information of the discipline.
// A new record (a discipline not yet created) has one attempt and everything else empty.
struct TDisciplineInfo {
    int disciplineId = 0;
    QString name;
    QString fullName;
    int barcode = 0;
    bool team = false;
    ws::ResultAssignmentType resultAssignment = ws::ResultAssignmentType::byAthleteOrTeam;
    ws::ResultValueType resultValueType = ws::ResultValueType::Distance;
    ResultFormat resultFormat = ResultFormat::Default;
    QString heightList;  // "Disciplin_HeightList": centimetres separated by ";"
    int ageClassId = 0;
    ws::SquadAssignmentType squadAssignment = ws::SquadAssignmentType::teamDistributed;
    int maxParticipantsPerHeat = 0;  // 0: unlimited
    int resultsPerRow = 1;           // attempts or runs
    int maxAttempts = 0;             // bounds given by the server; maximum 0 means none
    int minAttempts = 0;
    std::set<int> heatsWithMissingResults;

    static inline const QString kResultTypeKey = QStringLiteral("Disciplin_ResultType");
    static inline const QString kResultFormatKey = QStringLiteral("Disciplin_ResultFormat");
    static inline const QString kHeightListKey = QStringLiteral("Disciplin_HeightList");

    // The server's part of the record; kind, format and height list stay as they are.
    static TDisciplineInfo fromDisciplin(const ws::DisciplinType& discipline);

    // The three keys of one discipline in the order the client asks for them; the server
    // answers one pair per key in that order.
    std::vector<ws::UiInfoKey> uiInfoKeys() const;
    // Kind, format and height list from the stored texts.
    void applyUiInfos(const QString& resultType, const QString& formatKey, const QString& heights);

    // The height list as whole numbers; a piece that is no number counts as 0.
    QList<int> heightValues() const;
};

}  // namespace plj::client
