#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace plj::client::templates {

class TResEvalTemplateWrapper;

// What the user entered for a new event, besides the choices recorded in the competition
// type (ticked age classes and, per age class, the chosen templates).
struct TCompCreationSettings {
    QString name;  // trimmed before it is sent
    QDate date;
    // Start fees; none when the field was left empty.
    std::optional<double> athleteStartFee;
    std::optional<double> teamStartFee;
    // Values typed for the descriptive fields, by "metainfo" id; a field missing here is
    // stored with its default value.
    QHash<QString, QString> metaData;
    // The evaluation templates the wizard loaded: intermediate evaluations are found among
    // them by display name. Not owned.
    std::vector<TResEvalTemplateWrapper*> resultTemplates;
};

}  // namespace plj::client::templates
