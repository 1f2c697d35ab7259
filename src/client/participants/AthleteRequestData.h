#pragma once

#include "protocol/types/EnumTypes.h"

#include <QList>
#include <QString>

#include <vector>

namespace plj::client {

// Request kinds of the athlete window.
enum TAthleteRequestKind {
    ark_Load = 0,
    ark_Create = 1,
    ark_Modify = 2,
    ark_Remove = 3,
    ark_SwapNames = 4,
    ark_CheckConstraints = 5,
    ark_RemoveBibs = 6,
};

// Force-flag bits of the athlete requests.
enum TAthleteForceFlag : unsigned {
    aff_AllowReassignBibs = 1,       // addAthlete, modifyAthlete
    aff_ForceRemoveBibs = 2,         // modifyAthlete; forceResultRemove of setBibToAthlete
    aff_ForceRemove = 4,             // removeAthlete
    aff_ForceRemoveAssigned = 8,     // modifyAthlete forceRemoveAssignedResults
    aff_ForceAmbiguousBibs = 16,     // modifyAthlete
    aff_ForceAmbiguousBibTeam = 32,  // modifyAthlete
};

// The inputs of one athlete request, copied into its response so that a forced retry can be
// built from a failed request.
struct AthleteRequestData {
    int kind = ark_Load;
    QString givenName;
    QString surName;
    std::vector<int> bibs;
    int teamId = 0;
    int yearOfBirth = 0;
    plj::ws::GenderType gender = plj::ws::GenderType::NotSpecified;
    int clubId = 0;
    int customBarcode = 0;
    int athleteId = 0;
    unsigned forceFlags = 0;
    int ageClassFilter = 0;
    int teamFilter = 0;
    int disciplineFilter = 0;
    QList<int> ids;
    bool reportSuccess = false;

    bool hasFlag(unsigned flag) const { return (forceFlags & flag) != 0; }
};

}  // namespace plj::client
