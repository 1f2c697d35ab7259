#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "client/templates/creation/TReplacedParameter.h"
#include "protocol/types/AllTypes.h"

namespace plj::client::wizard {

// How a creation of an event from the wizard ended.
struct TCompCreationOutcome {
    bool succeeded = false;
    int eventId = 0;
    std::vector<templates::TReplacedParameter> replacedParameters;
    std::vector<ws::MixedAgeClassesWarningType> warnings;
    // The failure (service fault or local error); the transaction was rolled back.
    QString error;
    int exceptionId = 0;
    QStringList parameters;
    // The event exists, but its documentation file could not be put in place.
    QString documentationError;
};

}  // namespace plj::client::wizard
