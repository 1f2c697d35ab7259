#pragma once

#include "client/results/DisciplineInfo.h"

#include <QString>

#include <optional>
#include <vector>

namespace plj::client {

// The discipline window's detail group as values, and the rules that tie its inputs together.
struct DisciplineDetail {
    QString name;
    int attempts = 1;
    int maxPerHeat = 0;  // 0: unlimited
    bool team = false;
    int resultType = 0;  // index into ResultTypeChoice::entries()
    ws::ResultAssignmentType assignment = ws::ResultAssignmentType::byAthleteOrTeam;
    int ageClassId = 0;
    ws::SquadAssignmentType squadMode = ws::SquadAssignmentType::teamDistributed;

    // The group as it shows a stored record.
    static DisciplineDetail of(const TDisciplineInfo& stored);
    // The record to send: the inputs over the stored record (id and bounds kept).
    TDisciplineInfo toInfo(const TDisciplineInfo& stored) const;
    // Whether the inputs differ from the stored record.
    bool differsFrom(const TDisciplineInfo& stored) const;

    // The attempts spinner's range for a record: its bounds, or 1 to 100 without any.
    static int attemptMinimum(const TDisciplineInfo& stored);
    static int attemptMaximum(const TDisciplineInfo& stored);
    // The heat-size spinner's maximum: 30, or the stored value when larger, so that showing
    // a discipline never changes it.
    static int heatSizeMaximum(const TDisciplineInfo& stored);

    // Team disciplines allow only grouping by team and all squads in one heat.
    static bool squadModeFitsTeam(ws::SquadAssignmentType mode);
    // The mode after ticking the team box: grouping by team unless the mode already fits.
    static ws::SquadAssignmentType modeForTeam(ws::SquadAssignmentType mode);

    // A reason not to send the group, with the field it concerns.
    enum class Field { Name, Attempts, HeatSize, ResultType };
    struct Problem {
        Field field;
        QString message;
    };
    // Checks the inputs for the stored record (id 0: a new discipline) against the listed
    // disciplines: a name is needed and must not be taken by another discipline of the same
    // age class; attempts within the spinner's range; no negative heat size; a result type
    // that a team discipline can take.
    std::optional<Problem> check(const TDisciplineInfo& stored,
                                 const std::vector<TDisciplineInfo>& listed) const;
};

}  // namespace plj::client
