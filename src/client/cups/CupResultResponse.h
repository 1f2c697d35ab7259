#pragma once

#include <vector>

#include "client/backend/TCommResponse.h"
#include "client/cups/CupResultRequest.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// The answer to a CupResultRequest. Lists read before a fault stay (the cup box is refilled
// from them).
class CupResultResponse : public TCommResponse {
public:
    // A cup evaluation fed at the top by a discipline of the open event.
    struct TopLevelDiscipline {
        int aggregatorId = 0;
        int disciplineId = 0;
        int eventId = 0;
    };

    explicit CupResultResponse(CupResultRequest r) : request(r) {}

    CupResultRequest request;
    bool cupsLoaded = false;
    plj::ws::getCupsResponse cups;
    plj::ws::getCupAggregatorsResponse nodes;
    std::vector<TopLevelDiscipline> topLevel;
    plj::ws::getResultAggregatorsResponse templates;
    plj::ws::getUiInfosResponse labels;
    plj::ws::connectProviderToResultAggregatorResponse connected;
};

}  // namespace plj::client
