#pragma once

#include "client/backend/TCommResponse.h"
#include "client/cups/CupRequestData.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// The answer to a TCupRequest: the request's inputs and what the loads read. Lists read before
// a fault stay (the cup selector is refilled from them).
class TCupResponse : public TCommResponse {
public:
    explicit TCupResponse(CupRequestData inputs) : request(std::move(inputs)) {}

    CupRequestData request;
    bool cupsLoaded = false;
    plj::ws::getCupsResponse cups;
    plj::ws::getCompetitionsResponse events;
    plj::ws::getCustomCupColumnsResponse columns;
    plj::ws::getCupAgeClassesResponse ageClasses;
    plj::ws::getCupTeamsResponse teams;
    plj::ws::getCupAthletesResponse athletes;
    // Filter lists of a full load.
    plj::ws::getCupAgeClassesResponse filterAgeClasses;
    plj::ws::getCupTeamsResponse filterTeams;
    // The custom column import's messages.
    QStringList messages;
};

}  // namespace plj::client
