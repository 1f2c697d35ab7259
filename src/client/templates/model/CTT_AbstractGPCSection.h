#pragma once

#include <vector>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/model/CTT_GlobalParameter.h"
#include "client/templates/model/TConstraintList.h"

namespace plj::client::templates {

class TXMLEvaluator;

// What the sections "AgeClasses", "Disciplines" and "ResultEvaluation" share: global
// parameters ("GlobalParameters"/"Parameters") and constraints ("Constraints"/"constraint").
//
// Readable by template paths: GlobalParameters (list), GlobalParameterCount, ConstraintCount.
class CTT_AbstractGPCSection : public TPublishedObject {
public:
    const std::vector<CTT_GlobalParameter>& globalParameters() const { return globalParameters_; }
    const TConstraintList& constraints() const { return constraints_; }
    bool verifyContraints() const { return constraints_.verify(); }
    bool hasConstraintWarnings() const { return constraints_.hasWarnings(); }

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

protected:
    void readSectionPart(const IXMLNodePtr& section, const TXMLEvaluator* evaluator);

private:
    std::vector<CTT_GlobalParameter> globalParameters_;
    TConstraintList constraints_;
};

}  // namespace plj::client::templates
