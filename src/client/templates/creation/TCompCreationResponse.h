#pragma once

#include "client/backend/TCommResponse.h"
#include "client/templates/creation/TCompCreationResult.h"

namespace plj::client::templates {

// The answer to TCompCreationRequest: the new event and what was made for it.
struct TCompCreationResponse : TCommResponse {
    TCompCreationResult result;
};

}  // namespace plj::client::templates
