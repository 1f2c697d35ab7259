#pragma once

#include "client/backend/TCommRequest.h"
#include "protocol/types/ParticipantTypes.h"

#include <QString>

namespace plj::client {

// The age-class window's requests: load, create, modify, remove.
enum TAgeRequestKind { agk_Load = 0, agk_Create = 1, agk_Modify = 2, agk_Remove = 3 };

class TAgeRequest : public TCommRequest {
public:
    TAgeRequestKind kind = agk_Load;
    int ageClassId = 0;
    ws::AgeClassInfoType info;

    // The caption of the error dialog entry for a fault of this kind.
    static QString caption(TAgeRequestKind kind);
};

}  // namespace plj::client
