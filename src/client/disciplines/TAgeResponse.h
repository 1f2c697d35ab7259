#pragma once

#include "client/backend/TCommResponse.h"
#include "client/disciplines/TAgeRequest.h"

namespace plj::client {

// The answer to a TAgeRequest: the listed age classes (load) or the new id (create).
class TAgeResponse : public TCommResponse {
public:
    explicit TAgeResponse(const TAgeRequest& request) : request(request) {}
    TAgeRequest request;
    ws::getAgeClassesResponse ageClasses;
    int createdId = 0;
};

}  // namespace plj::client
