#pragma once

#include "client/backend/TCommRequest.h"
#include "client/backend/TTransactionMode.h"
#include "client/disciplines/DisciplineWarnings.h"
#include "client/results/DisciplineInfo.h"

#include <QString>

namespace plj::client {

// The discipline window's requests (kinds 1, 2, 6-9 and 11-13 belong to the evaluation and
// the template export).
enum TDisciplinRequestKind {
    drk_Load = 0,
    drk_Create = 3,
    drk_Modify = 4,
    drk_Remove = 10,
};

class TDisciplinRequest : public TCommRequest {
public:
    TDisciplinRequestKind kind = drk_Load;
    // The discipline as read from the detail group (create, modify) or the one to remove.
    TDisciplineInfo info;
    unsigned flags = 0;  // DisciplineForce bits
    // Set when the chosen value type differs from the stored one: the server is then asked
    // before results of the old type are kept.
    bool changedValueType = false;

    TTransactionMode transactionMode() const;
    // The caption of the error dialog entry for a fault of this kind.
    static QString caption(TDisciplinRequestKind kind);
    bool hasFlag(DisciplineForce bit) const { return (flags & bit) != 0; }
};

}  // namespace plj::client
