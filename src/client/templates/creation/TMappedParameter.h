#pragma once

#include <QString>

namespace plj::client::templates {

// A parameter of a template and the global parameter of the event it is mapped to.
struct TMappedParameter {
    QString templateName;  // the name in the template
    QString globalName;    // the global parameter the aggregators refer to
    double value = 0;      // the existing parameter's value when found, else the template's
    double templateValue = 0;
    bool found = false;  // the event has the global parameter already
};

}  // namespace plj::client::templates
