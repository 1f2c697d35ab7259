#pragma once

#include "client/participants/TBatchResponse.h"
#include "client/teams/TeamRequestData.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

class TTeamRequest;

// The answer to a TTeamRequest: its inputs, and what the service calls returned.
class TTeamResponse : public TBatchResponse {
public:
    explicit TTeamResponse(const TTeamRequest& request);

    TeamRequestData request;
    int competitionId = 0;
    // Load.
    plj::ws::getTeamsResponse teams;
    plj::ws::getAgeClassesResponse ageClasses;
    plj::ws::getClubsResponse clubs;
    plj::ws::getDisciplinesResponse disciplines;
    plj::ws::getUiInfosResponse uiInfos;
    // Create: the new team's id.
    int teamId = 0;
};

}  // namespace plj::client
