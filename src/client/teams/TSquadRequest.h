#pragma once

#include "client/participants/TBatchRequest.h"
#include "client/teams/SquadRequestData.h"

namespace plj::client {

// A request of the squad window (kinds in TSquadRequestKind).
class TSquadRequest : public TBatchRequest {
public:
    explicit TSquadRequest(SquadRequestData inputs = {});

    SquadRequestData data;
};

}  // namespace plj::client
