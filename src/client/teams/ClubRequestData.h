#pragma once

#include <QList>
#include <QString>

#include "client/backend/TTransactionMode.h"

namespace plj::client {

// Request kinds of the club window.
enum TClubRequestKind {
    ck_Load = 0,
    ck_Create = 1,
    ck_Modify = 2,
    ck_Remove = 3,
    ck_AssignAthletes = 5,  // athletes dropped on a club row
    ck_AssignTeams = 6,     // teams dropped on a club row
};

// Force-flag bits of removeClub.
enum TClubForceFlag : unsigned {
    cff_ForceRemoveBilling = 1,
    cff_ForceRemoveAthlete = 2,
};

struct ClubRequestData {
    int kind = ck_Load;
    QString name;
    QString comment;
    QString billingAddress;
    int clubId = 0;
    unsigned forceFlags = 0;
    QList<int> ids;  // dropped athletes or teams

    bool hasFlag(unsigned flag) const { return (forceFlags & flag) != 0; }
    // Drops change all their members in one transaction; a forced retry keeps the mode.
    static TTransactionMode transactionMode(int kind);
};

}  // namespace plj::client
