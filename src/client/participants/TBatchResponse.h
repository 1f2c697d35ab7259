#pragma once

#include "client/backend/TCommResponse.h"
#include "client/participants/TBatchObject.h"

namespace plj::client {

class TBatchRequest;

// The response to a TBatchRequest: it shares the request's context and takes over the rest of
// the chain, so that the finished handler can continue it.
class TBatchResponse : public TCommResponse, public TBatchObject {
public:
    // What a response hands on when the chain goes on.
    struct Continuation {
        std::shared_ptr<TBatchContext> context;
        std::unique_ptr<TBatchRequest> next;
    };

    explicit TBatchResponse(const TBatchRequest& request);
    ~TBatchResponse() override;

    // Clears both references of the response and returns them, so that they outlive it.
    Continuation CleanForContinue();
};

}  // namespace plj::client
