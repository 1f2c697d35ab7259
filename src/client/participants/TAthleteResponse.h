#pragma once

#include "client/participants/AthleteRequestData.h"
#include "client/participants/TAthleteListItem.h"
#include "client/participants/TBatchResponse.h"
#include "protocol/types/AllTypes.h"

#include <optional>

namespace plj::client {

class TAthleteRequest;

// The answer to a TAthleteRequest: its inputs, and what the service calls returned.
class TAthleteResponse : public TBatchResponse {
public:
    explicit TAthleteResponse(const TAthleteRequest& request);

    AthleteRequestData request;  // kind, force flags, filter ids and the rest of the inputs
    int competitionId = 0;

    // Load (kind 0).
    plj::ws::getAthletesResponse athletes;
    // The list's rows for athletes, built on the worker.
    std::vector<TAthleteListItem> rows;
    plj::ws::getAgeClassesResponse ageClasses;
    plj::ws::getDisciplinesResponse disciplines;
    plj::ws::getTeamsResponse teams;
    plj::ws::getClubsResponse clubs;
    // Create (kind 1).
    std::optional<plj::ws::AthleteType> created;
    // Remove (kind 3).
    int removedAthleteId = 0;
    // Team constraint check (kind 5).
    plj::ws::checkParticipantConstraintsResponse invalidParticipants;
};

}  // namespace plj::client
