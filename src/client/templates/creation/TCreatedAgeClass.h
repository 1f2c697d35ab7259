#pragma once

#include <QString>
#include <vector>

#include "client/templates/creation/TCreatedFromTemplate.h"

namespace plj::client::templates {

// What was made for one age class of a new event.
struct TCreatedAgeClass {
    QString name;
    int ageClassId = 0;
    std::vector<TCreatedFromTemplate> disciplines;  // in selection order
    // In the order they were made: intermediate evaluations before the one they feed.
    std::vector<TCreatedFromTemplate> evaluations;
    std::vector<int> collectionIds;  // one per result presentation with aggregators
};

}  // namespace plj::client::templates
