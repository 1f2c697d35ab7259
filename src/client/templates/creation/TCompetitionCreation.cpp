/*
 * Creates an event from a competition type and the user's settings, collecting the event id, age
 * classes, replaced parameters and server warnings into one result. The work for each age class is
 * handed to one TAgeClassCreation per selected age class, and all of them share the result's
 * replacedParameters list.
 */
#include "client/templates/creation/TCompetitionCreation.h"

#include <cmath>

#include "client/templates/creation/TAgeClassCreation.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/model/TCompetitionType.h"

namespace plj::client::templates {

TCompetitionCreation::TCompetitionCreation(TTemplateServices services, TCompetitionType& type,
                                           const TCompCreationSettings& settings)
    : services_(services), type_(type), settings_(settings) {}

double TCompetitionCreation::roundedToCents(double amount) {
    // Rounds half away from zero to two decimals: 12.3456 becomes 1234.56, which rounds to 1235,
    // giving 12.35.
    return std::round(amount * 100) / 100;
}

TCompCreationResult TCompetitionCreation::createCompetition() {
    TCompCreationResult result;
    const ws::createCompetitionResponse created = services_.cms.createCompetition(
        ws::CompetitionInfoType{settings_.name.trimmed(), settings_.date});
    if (!created.Competition)
        throw ETemplateError(QStringLiteral("Error creating new competition"));
    result.eventId = created.Competition->ID;

    // When the athlete fee was left empty, no billing price is set at all.
    if (settings_.athleteStartFee) {
        services_.cms.setBillingPrice(result.eventId, roundedToCents(*settings_.athleteStartFee));
    }
    for (const auto& item : type_.getMetaData()) {
        // A field the user skipped takes its default value; when uiInfoValue returns nothing,
        // nothing is stored for that field.
        const QString value = settings_.metaData.value(item->id(), item->defaultValue());
        if (const std::optional<QString> stored = item->uiInfoValue(value)) {
            services_.cms.setUiInfo(item->uiInfoKey(), *stored, result.eventId, false);
        }
    }
    // Type-wide parameters are created before any age class, so every template maps onto them
    // rather than creating its own.
    for (const CTT_GlobalParameter& p : type_.getAgeClasses().globalParameters())
        p.CreateGlobalParameter(services_.cms, result.eventId);

    for (CTT_AgeClassType* ageClass : type_.getSelectedAgeClasses()) {
        TAgeClassCreation creation(services_, result.eventId, *ageClass, settings_.resultTemplates,
                                   &result.replacedParameters);
        result.ageClasses.push_back(creation.createAgeClass(settings_.teamStartFee));
        const auto& made = result.ageClasses.back();
        // For each age class, warnings from its disciplines come first and those from its
        // evaluations after, each in creation order.
        for (const auto* list : {&made.disciplines, &made.evaluations}) {
            for (const TCreatedFromTemplate& c : *list)
                result.warnings.insert(result.warnings.end(), c.warnings.begin(), c.warnings.end());
        }
    }
    return result;
}

}  // namespace plj::client::templates
