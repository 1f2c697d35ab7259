/*
 * Declares the club answer: the batch response plus the request's inputs, the loaded clubs and the
 * billing data.
 */
#pragma once

#include "client/participants/TBatchResponse.h"
#include "client/teams/ClubRequestData.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

class TClubRequest;

// The answer to a TClubRequest.
class TClubResponse : public TBatchResponse {
public:
    explicit TClubResponse(const TClubRequest& request);

    ClubRequestData request;
    plj::ws::getClubsResponse clubs;
    plj::ws::getClubBillingResponse billing;
};

}  // namespace plj::client
