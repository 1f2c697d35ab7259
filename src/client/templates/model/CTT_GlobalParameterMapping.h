#pragma once

#include <QString>

namespace plj::client::templates {

// A competition type's renaming of a template parameter: aggregators of the template use the
// global parameter `value` where the template says `name`.
struct CTT_GlobalParameterMapping {
    QString name;
    QString value;
};

}  // namespace plj::client::templates
