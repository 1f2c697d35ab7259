#pragma once

#include "client/templates/model/CTT_EntrySection.h"
#include "client/templates/model/CTT_ResultEvaluationType.h"

namespace plj::client::templates {

// The "ResultEvaluation" section as one age class sees it (entries "ResultTemplate").
class CTT_ResultEvaluations final : public CTT_EntrySection<CTT_ResultEvaluationType> {
public:
    CTT_ResultEvaluations(const IXMLNodePtr& section, const TXMLEvaluator* evaluator)
        : CTT_EntrySection(section, evaluator, QStringLiteral("ResultTemplate")) {}
};

}  // namespace plj::client::templates
