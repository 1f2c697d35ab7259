#pragma once

#include "client/participants/AthleteRequestData.h"
#include "client/participants/TBatchRequest.h"

namespace plj::client {

// A request of the athlete window (kinds in TAthleteRequestKind).
class TAthleteRequest : public TBatchRequest {
public:
    explicit TAthleteRequest(AthleteRequestData inputs = {});

    AthleteRequestData data;
};

// The transaction mode of a request kind.
TTransactionMode athleteTransactionMode(int kind);

}  // namespace plj::client
