#pragma once

#include <QList>
#include <QString>

#include "client/backend/TTransactionMode.h"

namespace plj::client {

// Request kinds of the team window.
enum TTeamRequestKind {
    tk_Load = 0,
    tk_Create = 1,
    tk_Modify = 2,
    tk_Remove = 3,
    tk_AssignAthletes = 4,  // athletes dropped on a team row
};

// Force-flag bits of the team requests.
enum TTeamForceFlag : unsigned {
    tff_ForceRemove = 1,                 // removeTeam
    tff_ForceAgeClass = 2,               // modifyTeam
    tff_ForceRemoveAssignedResults = 4,  // modifyAthlete of kind 4
    tff_ForceAmbiguousBibTeam = 8,       // modifyAthlete of kind 4
};

// The inputs of one team request, copied into its response so that a forced retry can be
// built from a failed request.
struct TeamRequestData {
    int kind = tk_Load;
    QString name;
    int ageClassId = 0;  // for loads: the age-class filter
    int disciplineFilter = 0;
    int billingClubId = 0;
    int teamId = 0;
    unsigned forceFlags = 0;
    QList<int> ids;  // dropped athletes (kind 4)
    QString responsiblePerson;
    QString coach;

    bool hasFlag(unsigned flag) const { return (forceFlags & flag) != 0; }
    // A team and the texts stored beside it are written in one transaction, and so is a drop of
    // several athletes; a forced retry keeps the mode of its kind.
    static TTransactionMode transactionMode(int kind);
};

}  // namespace plj::client
