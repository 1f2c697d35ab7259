/*
 * Declares the answer that carries a copy of the request's data back to the window, together with
 * what the command produced.
 */
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "client/lists/DiscListRequestData.h"
#include "client/participants/TBatchResponse.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

class TDiscListRequest;

// The answer to a TDiscListRequest with what a load read.
class TDiscListResponse : public TBatchResponse {
public:
    explicit TDiscListResponse(const TDiscListRequest& request);

    DiscListRequestData request;
    // refreshAfterChange reads this to decide whether to tell the athlete and team windows.
    bool participantsChanged = false;
    int timingId = 0;  // kind 3

    plj::ws::getDisciplinesResponse disciplines;
    plj::ws::getAgeClassesResponse ageClasses;
    plj::ws::getUiInfosResponse uiInfos;  // three per discipline (TDisciplineInfo::uiInfoKeys)
    // When absent, the window shows an empty tree with list version 0, unlocked.
    std::optional<plj::ws::getDisciplinParticipantsResponse> participants;
    plj::ws::getSquadDiscAssignmentsResponse squads;
    plj::ws::getDisciplineScheduleResponse schedule;
    // Shown only when the load asked for checkConstraints.
    plj::ws::checkParticipantConstraintsResponse invalidParticipants;
};

}  // namespace plj::client
