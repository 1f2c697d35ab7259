/*
 * Builds a squad answer that keeps its own copy of the request's inputs.
 */
#include "client/teams/TSquadResponse.h"

#include "client/teams/TSquadRequest.h"

namespace plj::client {

TSquadResponse::TSquadResponse(const TSquadRequest& request)
    : TBatchResponse(request), request(request.data) {}

}  // namespace plj::client
