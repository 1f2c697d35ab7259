/*
 * Copies the request's data into the answer so finished can read its kind and discipline.
 */
#include "client/lists/TDiscListResponse.h"

#include "client/lists/TDiscListRequest.h"

namespace plj::client {

TDiscListResponse::TDiscListResponse(const TDiscListRequest& request)
    : TBatchResponse(request), request(request.data) {}

}  // namespace plj::client
