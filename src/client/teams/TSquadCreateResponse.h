#pragma once

#include "client/backend/TCommResponse.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// The answer to a TSquadCreateRequest.
class TSquadCreateResponse : public TCommResponse {
public:
    int kind = 0;
    plj::ws::getAgeClassesResponse ageClasses;
    plj::ws::getTeamsResponse teams;
    std::vector<plj::ws::SquadType> squads;
};

}  // namespace plj::client
