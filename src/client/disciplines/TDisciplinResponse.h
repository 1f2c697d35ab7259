#pragma once

#include "client/backend/TCommResponse.h"
#include "client/disciplines/TDisciplinRequest.h"
#include "protocol/types/AggregatorTypes.h"
#include "protocol/types/ParticipantTypes.h"

#include <optional>
#include <vector>

namespace plj::client {

// The answer to a TDisciplinRequest.
class TDisciplinResponse : public TCommResponse {
public:
    explicit TDisciplinResponse(const TDisciplinRequest& request) : request(request) {}
    TDisciplinRequest request;
    ws::getAgeClassesResponse ageClasses;      // load
    std::vector<TDisciplineInfo> disciplines;  // load, with result type, format and heights
    int createdId = 0;                         // create
    std::optional<ws::MixedAgeClassesWarningType> mixedAgeClasses;  // modify
};

}  // namespace plj::client
