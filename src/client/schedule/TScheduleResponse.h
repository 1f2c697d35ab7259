#pragma once

#include <vector>

#include "client/backend/TCommResponse.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// The answer to a TScheduleRequest: what loading read.
class TScheduleResponse : public TCommResponse {
public:
    explicit TScheduleResponse(int kind) : kind(kind) {}

    int kind = 0;
    plj::ws::getAgeClassesResponse ageClasses;
    plj::ws::getPossibleDisciplinePlacesResponse squadPlaces;
    plj::ws::getSquadScheduleResponse schedule;
    // Every pairing of the event, for a column without squad.
    std::vector<plj::ws::PlaceOfDisciplineType> allPlaces;
    // The event's running-order document and its kind ("TEAM" or "SQUAD").
    QString documentPath;
    QString documentType;
};

}  // namespace plj::client
