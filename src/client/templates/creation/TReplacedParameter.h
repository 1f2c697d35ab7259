#pragma once

#include <QString>

namespace plj::client::templates {

// A global parameter created on the fly because an aggregator of a template referred to a
// parameter the event did not have: for which discipline or evaluation, with which value,
// under which new name. The user is told about these after an event has been created.
struct TReplacedParameter {
    QString templateName;
    double value = 0;
    QString parameterName;

    bool operator==(const TReplacedParameter&) const = default;
};

}  // namespace plj::client::templates
