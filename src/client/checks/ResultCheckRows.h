#pragma once

#include <QList>
#include <QStringList>

#include "protocol/types/ResultTypes.h"

namespace plj::client {

// Where a warning row of the check window leads: the discipline, its heat, the participant
// and the attempt to open result entry at; ranking rows open the finish-order capture too.
struct TWarningListItem {
    int disciplineId = 0;
    int heatNo = 0;
    int teamId = 0;
    int athleteId = 0;
    int attempt = 0;
    bool ranking = false;
    bool operator==(const TWarningListItem&) const = default;
};

// An athlete without a valid single result: the athlete's copy and the four cells.
struct CheckAthleteRow {
    plj::ws::AthleteType athlete;
    QStringList cells;
};

// A missing result or a gap in a finish order: where it leads and the six cells.
struct CheckWarningRow {
    TWarningListItem item;
    QStringList cells;
};

// The rows of the result check window, built from the answers of the three checks. Cells may
// hold language placeholders (%lc...); the window replaces them.
class ResultCheckRows {
public:
    ResultCheckRows() = delete;

    static QStringList athleteCaptions();
    static QStringList warningCaptions();

    static QList<CheckAthleteRow> athleteRows(
        const plj::ws::getAthletesWithoutValidSingleResultsResponse& athletes);
    // First the missing results, then the gaps in finish orders.
    static QList<CheckWarningRow> warningRows(
        const plj::ws::getMissingResultsResponse& missing,
        const plj::ws::checkResultRankingPlausibilityResponse& gaps);

    // A squad as the lists name it: "Rot (3)", or the number alone without a name.
    static QString squadText(const plj::ws::SquadInfoDataType& squad);
    // "Ida Roth".
    static QString athleteName(const plj::ws::AthleteType& athlete);
    // The team with the name of its age class, "4a (M10)"; the name alone without one.
    static QString teamText(const std::optional<plj::ws::TeamType>& team);

    // At most this many athletes are named in a missing-result row.
    static constexpr int kNamedAthletes = 6;
};

}  // namespace plj::client
