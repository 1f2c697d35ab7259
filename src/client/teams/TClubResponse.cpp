/*
 * Builds a response that keeps its own copy of the request's data.
 */
#include "client/teams/TClubResponse.h"

#include "client/teams/TClubRequest.h"

namespace plj::client {

TClubResponse::TClubResponse(const TClubRequest& request)
    : TBatchResponse(request), request(request.data) {}

}  // namespace plj::client
