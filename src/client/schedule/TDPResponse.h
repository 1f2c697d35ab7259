#pragma once

#include "client/participants/TBatchResponse.h"
#include "client/schedule/PlaceRequestData.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

class TDPRequest;

// The answer to a TDPRequest: the places and disciplines loaded, or the id of a new place.
class TDPResponse : public TBatchResponse {
public:
    explicit TDPResponse(const TDPRequest& request);

    PlaceRequestData request;
    plj::ws::getDisciplinePlacesResponse places;
    plj::ws::getDisciplinesResponse disciplines;
    int createdId = 0;
};

}  // namespace plj::client
