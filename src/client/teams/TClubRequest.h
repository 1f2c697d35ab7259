#pragma once

#include "client/participants/TBatchRequest.h"
#include "client/teams/ClubRequestData.h"

namespace plj::client {

// A request of the club window (kinds in TClubRequestKind).
class TClubRequest : public TBatchRequest {
public:
    explicit TClubRequest(ClubRequestData inputs = {});

    ClubRequestData data;
};

}  // namespace plj::client
