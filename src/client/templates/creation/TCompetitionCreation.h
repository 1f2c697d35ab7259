#pragma once

#include "client/templates/creation/TCompCreationResult.h"
#include "client/templates/creation/TCompCreationSettings.h"
#include "client/templates/creation/TTemplateServices.h"

namespace plj::client::templates {

class TCompetitionType;

// Creates an event from a competition type and the user's choices, through the given
// services. Runs on a worker thread; the caller brackets it in one read-write transaction so
// that a failure anywhere leaves nothing behind. Errors propagate (service faults as they
// come, template errors as ETemplateError).
//
// Sequence: createCompetition (trimmed name, date); setBillingPrice when an athlete start fee
// is given; each descriptive field as user-interface information of the event; the global
// parameters of the "AgeClasses" section; then each ticked age class in list order with its
// disciplines, evaluations and result presentations (TAgeClassCreation).
class TCompetitionCreation {
public:
    TCompetitionCreation(TTemplateServices services, TCompetitionType& type,
                         const TCompCreationSettings& settings);

    TCompCreationResult createCompetition();

    // A start fee as stored: rounded to cents.
    static double roundedToCents(double amount);

private:
    TTemplateServices services_;
    TCompetitionType& type_;
    const TCompCreationSettings& settings_;
};

}  // namespace plj::client::templates
