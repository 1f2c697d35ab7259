/*
 * Moves a chain's shared context and next request from a request into its response. Later it moves
 * them out of the response again, so the chain can go on after the response is freed.
 */
#include "client/participants/TBatchResponse.h"

#include "client/participants/TBatchContext.h"
#include "client/participants/TBatchRequest.h"

namespace plj::client {

TBatchResponse::TBatchResponse(const TBatchRequest& request) {
    context_ = request.context();
    // next_ is mutable, so it can be moved out of a const request; after that the request no
    // longer holds the chain.
    next_ = std::move(request.next_);
}

TBatchResponse::~TBatchResponse() = default;

TBatchResponse::Continuation TBatchResponse::CleanForContinue() {
    Continuation continuation;
    continuation.context = std::move(context_);
    continuation.next = std::move(next_);
    context_.reset();
    return continuation;
}

}  // namespace plj::client
