#pragma once

#include <QList>
#include <QString>

#include "client/backend/TTransactionMode.h"

namespace plj::client {

// Request kinds of the place window.
enum TDPRequestKind {
    dpk_Load = 0,
    dpk_Create = 1,
    dpk_Modify = 2,
    dpk_Remove = 3,
};

// Force-flag bit of modifyDisciplinePlace and removeDisciplinePlace: take the schedule items of
// the dropped pairings (or of the whole place) along.
enum TDPForceFlag : unsigned {
    dpf_ForceRemoveScheduleItems = 1,
};

struct PlaceRequestData {
    int kind = dpk_Load;
    int placeId = 0;
    QString name;
    QString comment;
    QList<int> disciplineIds;  // the checked disciplines
    int filterDisciplineId = 0;
    unsigned forceFlags = 0;

    bool hasFlag(unsigned flag) const { return (forceFlags & flag) != 0; }
    // Loading reads in one read-only transaction; the changes run on their own.
    static TTransactionMode transactionMode(int kind) {
        return kind == dpk_Load ? tm_readonly : tm_None;
    }
};

}  // namespace plj::client
