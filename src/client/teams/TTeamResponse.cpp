/*
 * Copies the request's inputs into the answer and presets teamId to the requested team.
 */
#include "client/teams/TTeamResponse.h"

#include "client/teams/TTeamRequest.h"

namespace plj::client {

TTeamResponse::TTeamResponse(const TTeamRequest& request)
    : TBatchResponse(request), request(request.data), teamId(request.data.teamId) {}

}  // namespace plj::client
