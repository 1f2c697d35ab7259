#pragma once

#include "protocol/types/ResultTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plj::client {

// One row of the team member check: a team and one rule of its age class it breaks.
struct TeamMemberWarningRow {
    int teamId = 0;
    QStringList cells;  // in the order of TeamMemberWarningRows::columnCaptions()
};

class TeamMemberWarningRows {
public:
    static QStringList columnCaptions();
    // One row per failed rule of every team in the list (athlete entries are not shown), in
    // the order member count, gender mix, female limit, male limit.
    static QList<TeamMemberWarningRow> rows(
        const plj::ws::checkParticipantConstraintsResponse& invalid);
    // Whether the age class puts no upper bound on the number of members.
    static bool maxUnlimited(const plj::ws::AgeClassType& ageClass);
};

}  // namespace plj::client
