#pragma once

#include "client/backend/TCommRequest.h"
#include "client/templates/creation/TCompCreationSettings.h"

namespace plj::client::templates {

class TCompetitionType;

// The request that creates an event on the command thread. The competition type with its
// selections is not owned; the caller keeps it unchanged until the answer arrives.
struct TCompCreationRequest : TCommRequest {
    TCompCreationRequest(TCompetitionType* t, TCompCreationSettings s)
        : type(t), settings(std::move(s)) {}
    TCompetitionType* type = nullptr;
    TCompCreationSettings settings;
};

}  // namespace plj::client::templates
