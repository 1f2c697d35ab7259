/*
 * Defines the special members out of line, where TBatchRequest is complete, so the unique_ptr to
 * the next request can be destroyed.
 */
#include "client/participants/TBatchObject.h"

#include "client/participants/TBatchContext.h"
#include "client/participants/TBatchRequest.h"

namespace plj::client {

TBatchObject::TBatchObject() = default;

TBatchObject::~TBatchObject() = default;

// Replacing the next request frees any request set before it, together with the rest of that
// chain.
void TBatchObject::setNextRequest(std::unique_ptr<TBatchRequest> next) {
    next_ = std::move(next);
}

}  // namespace plj::client
