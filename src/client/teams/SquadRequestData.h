#pragma once

#include <QString>
#include <vector>

#include "client/backend/TTransactionMode.h"

namespace plj::client {

// Request kinds of the squad window.
enum TSquadRequestKind {
    sk_Load = 0,
    sk_Create = 1,
    sk_Modify = 2,
    sk_Remove = 3,
    sk_AssignToDisciplines = 4,
    sk_Renumber = 5,  // a chain, carried out in one run
};

// Force-flag bits of the squad requests.
enum TSquadForceFlag : unsigned {
    sff_ForceTeamReassignment = 1,
    sff_ForceAgeClassDisc = 2,
    sff_ForceAgeClassTeam = 4,
    sff_ForceOrderIndex = 8,
    sff_ForceRemove = 16,
    sff_ForceRemoveAssignedResults = 32,
    sff_ForceRemoveScheduleItem = 64,
};

struct SquadRequestData {
    int kind = sk_Load;
    int orderIndex = 0;
    QString customName;
    int ageClassId = 0;  // for loads: the age-class filter
    int disciplineFilter = 0;
    int squadId = 0;
    std::vector<int> squadIds;  // kind 4
    std::vector<int> teamIds;
    unsigned forceFlags = 0;

    bool hasFlag(unsigned flag) const { return (forceFlags & flag) != 0; }
    // The flags of a save from the detail group: the number may be taken (the list moves), and
    // an accepted age-class conflict lets teams of another class stay.
    static unsigned detailFlags(bool conflictAccepted) {
        return sff_ForceOrderIndex | (conflictAccepted ? sff_ForceAgeClassTeam : 0U);
    }
    static TTransactionMode transactionMode(int kind);
};

}  // namespace plj::client
