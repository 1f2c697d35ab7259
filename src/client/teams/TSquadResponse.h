/*
 * Declares the answer to a squad request: the inputs it was asked with, the loaded squads, age
 * classes and disciplines, and a created squad id.
 */
#pragma once

#include "client/participants/TBatchResponse.h"
#include "client/teams/SquadRequestData.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

class TSquadRequest;

// The answer to a TSquadRequest.
class TSquadResponse : public TBatchResponse {
public:
    explicit TSquadResponse(const TSquadRequest& request);

    SquadRequestData request;
    plj::ws::getSquadsResponse squads;
    plj::ws::getAgeClassesResponse ageClasses;
    plj::ws::getDisciplinesResponse disciplines;
    // Defaults to zero until set.
    int createdSquadId = 0;
};

}  // namespace plj::client
