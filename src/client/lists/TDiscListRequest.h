#pragma once

#include "client/lists/DiscListRequestData.h"
#include "client/participants/TBatchRequest.h"

namespace plj::client {

// A request of the competition list window (kinds in TDiscListRequestKind).
class TDiscListRequest : public TBatchRequest {
public:
    explicit TDiscListRequest(DiscListRequestData inputs = {});

    DiscListRequestData data;
};

}  // namespace plj::client
