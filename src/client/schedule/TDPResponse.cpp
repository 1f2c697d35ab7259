/*
 * Builds the answer to a place request and keeps that request's data as a member.
 */
#include "client/schedule/TDPResponse.h"

#include "client/schedule/TDPRequest.h"

namespace plj::client {

TDPResponse::TDPResponse(const TDPRequest& request)
    : TBatchResponse(request), request(request.data) {}

}  // namespace plj::client
