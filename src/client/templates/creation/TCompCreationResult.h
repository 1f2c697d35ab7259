#pragma once

#include <vector>

#include "client/templates/creation/TCreatedAgeClass.h"
#include "client/templates/creation/TReplacedParameter.h"
#include "protocol/types/AllTypes.h"

namespace plj::client::templates {

// The outcome of creating an event from a competition type.
struct TCompCreationResult {
    int eventId = 0;
    std::vector<TCreatedAgeClass> ageClasses;
    // Global parameters made on the fly: the user is told about them afterwards.
    std::vector<TReplacedParameter> replacedParameters;
    // The server's warnings while aggregators were connected (age classes mixed).
    std::vector<ws::MixedAgeClassesWarningType> warnings;
};

}  // namespace plj::client::templates
