#pragma once

#include <vector>

#include "client/backend/TTransactionMode.h"
#include "protocol/types/EnumTypes.h"

namespace plj::client {

// Request kinds of the competition list window.
enum TDiscListRequestKind {
    dl_Load = 0,
    dl_Assign = 1,  // heat and position
    dl_Remove = 2,
    dl_TimingId = 3,
    dl_AssignSquads = 4,
    dl_RemoveSquads = 5,
    dl_Lock = 6,
    dl_AssignFittingSquads = 7,
};

// Force-flag bits of the competition list requests.
enum TDiscListForceFlag : unsigned {
    dlf_ForceAgeClass = 1,
    dlf_ForceRemoveAssignedResults = 2,
};

struct DiscListRequestData {
    int kind = dl_Load;
    int disciplineId = 0;
    std::vector<int> participantIds;  // in drag order
    int heatNo = 0;
    // Kind 1: the target position of the first id (0: appended to the heat). The ids take the
    // positions from there on, counted in the heat without them.
    int position = 0;
    bool fromOwnList = false;
    std::vector<int> squadIds;
    plj::ws::LockType lock = plj::ws::LockType::UNLOCKED;
    bool checkConstraints = false;
    unsigned forceFlags = 0;

    bool hasFlag(unsigned flag) const { return (forceFlags & flag) != 0; }
    // Loads read, changes of several calls write in one transaction; the rest run call by call.
    static TTransactionMode transactionMode(int kind);
};

}  // namespace plj::client
