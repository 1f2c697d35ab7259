#pragma once

#include "client/backend/TCommRequest.h"
#include "client/backend/TTransactionMode.h"

namespace plj::client {

// What the cup result modelling window asks: load the cups and the chosen cup's evaluations
// (0), make an event's aggregator a cup evaluation (1), take one out of the cup (2), connect a
// source to a cup evaluation (3).
class CupResultRequest : public TCommRequest {
public:
    enum Kind { Load = 0, Promote = 1, Demote = 2, Connect = 3 };

    Kind kind = Load;
    int cupId = 0;
    int aggregatorId = 0;
    int providerId = 0;
    bool resolveParameters = false;
    // The open event: a cup evaluation fed from it can be shown in its discipline window.
    int eventId = 0;

    TTransactionMode transactionMode() const { return kind == Load ? tm_readonly : tm_None; }
};

}  // namespace plj::client
