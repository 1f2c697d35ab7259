#pragma once

#include "client/templates/creation/TAbstractParameterMapping.h"

namespace plj::client::templates {

// Creates a discipline and its aggregators from a discipline template ("*.pdt").
class TDisciplineTemplateImport final : public TAbstractParameterMapping {
public:
    // An empty objectName in the set-up is taken from the template's discipline name.
    TDisciplineTemplateImport(TTemplateServices services, Setup setup,
                              const TDisciplineTemplate& discipline, QString templateName);

    // createDisciplin for the age class (0: none), the discipline's result settings as
    // user-interface information, the unmapped parameters, then the aggregators.
    TCreatedFromTemplate create(int ageClassId);

    // The stored text of a result format; empty for rf_Unknown.
    static QString formatName(ws::TResultFormat format);

private:
    const TDisciplineTemplate& discipline_;
};

}  // namespace plj::client::templates
