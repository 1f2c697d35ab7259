#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "client/results/ResultFormat.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// Who a row of the analysis list stands for.
struct AnalyseParticipant {
    int id = 0;
    QString bibs;  // "3,17"
    QString givenName;
    QString surname;
    QString team;
};

// One row of the analysis list: the participant and the cell texts in column order.
struct AnalyseRow {
    int participantId = 0;
    QStringList cells;
};

// The rows of a result table over its participants: one row per participant with results,
// in the order of the participant list; the result cells follow the participant columns.
class AnalyseRows {
public:
    static std::vector<AnalyseParticipant> ofAthletes(const ws::getAthletesResponse& athletes);
    static std::vector<AnalyseParticipant> ofTeams(const ws::getTeamsResponse& teams);
    // A finisher's team column holds all its teams; its id is the cup athlete's.
    static std::vector<AnalyseParticipant> ofFinishers(
        const std::vector<ws::FinisherType>& finishers);
    static std::vector<AnalyseParticipant> ofCupTeams(const std::vector<ws::CupTeamType>& teams);

    // The number of result columns: the highest attempt of the table.
    static int resultColumns(const ws::AssignedResultTypes& results);
    // Column captions; "%lcTeam%" is left for the window to localise.
    static QStringList captions(bool team, int resultColumns);
    static std::vector<AnalyseRow> build(bool team, const ws::AssignedResultTypes& results,
                                         const std::vector<AnalyseParticipant>& participants,
                                         ResultFormat format, const QString& pattern);
};

}  // namespace plj::client
