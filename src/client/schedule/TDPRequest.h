#pragma once

#include "client/participants/TBatchRequest.h"
#include "client/schedule/PlaceRequestData.h"

namespace plj::client {

// A request of the place window (kinds in TDPRequestKind).
class TDPRequest : public TBatchRequest {
public:
    explicit TDPRequest(PlaceRequestData inputs = {});

    PlaceRequestData data;
};

}  // namespace plj::client
