#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "client/templates/creation/TOfferedResult.h"
#include "client/templates/files/TCreatedAggregator.h"
#include "protocol/types/AllTypes.h"

namespace plj::client::templates {

// What one discipline or evaluation template became on the server. Evaluations made later
// take their inputs from the results it offers.
struct TCreatedFromTemplate {
    QString name;                                 // the discipline's or the evaluation's name
    QString templateName;                         // the template's file name without extension
    int disciplineId = 0;                         // 0 for an evaluation
    QHash<int, int> idMap;                        // template-local id -> server id
    std::vector<TCreatedAggregator> aggregators;  // in the order they were made
    std::vector<TOfferedResult> offered;
    // Warnings of the server while connecting (age classes mixed), to be shown afterwards.
    std::vector<ws::MixedAgeClassesWarningType> warnings;

    bool isDiscipline() const { return disciplineId != 0; }
};

}  // namespace plj::client::templates
