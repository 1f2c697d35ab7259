/*
 * Builds the answer to an athlete request: the base takes over the chain, and the inputs are
 * copied.
 */
#include "client/participants/TAthleteResponse.h"

#include "client/participants/TAthleteRequest.h"

namespace plj::client {

TAthleteResponse::TAthleteResponse(const TAthleteRequest& request)
    : TBatchResponse(request), request(request.data) {}

}  // namespace plj::client
