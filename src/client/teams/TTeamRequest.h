#pragma once

#include "client/participants/TBatchRequest.h"
#include "client/teams/TeamRequestData.h"

namespace plj::client {

// A request of the team window (kinds in TTeamRequestKind).
class TTeamRequest : public TBatchRequest {
public:
    explicit TTeamRequest(TeamRequestData inputs = {});

    TeamRequestData data;
};

}  // namespace plj::client
