#pragma once

#include <QStringList>
#include <vector>

#include "client/templates/model/CTT_AbstractTemplateType.h"
#include "client/templates/model/CTT_SpecialResultMapping.h"

namespace plj::client::templates {

// A "ResultTemplate" entry of a competition type: an evaluation template the age class may
// use. "DefaultSelect" preselects it; "excludeInputs"/"Discipline" templateName names
// discipline templates never used as its input; "IntermediateResultTemplates"/
// "IntermediateResultTemplate" templateName names evaluations made first (once per
// discipline) whose results feed it; "SpecialResultMappings" are stored for the age class.
//
// Readable by template paths: those of the entry and DefaultSelect (truth value, not usable
// in paths), ExcludedInputCount, IntermediateTemplateCount.
class CTT_ResultEvaluationType final : public CTT_AbstractTemplateType {
public:
    CTT_ResultEvaluationType(const IXMLNodePtr& entry, const TXMLEvaluator* evaluator);

    bool defaultSelect() const { return defaultSelect_; }
    const QStringList& excludeInputs() const { return excludeInputs_; }
    const QStringList& intermediateResultTemplates() const { return intermediates_; }
    const std::vector<CTT_SpecialResultMapping>& specialResultMappings() const {
        return specialMappings_;
    }

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    bool defaultSelect_ = false;
    QStringList excludeInputs_;
    QStringList intermediates_;
    std::vector<CTT_SpecialResultMapping> specialMappings_;
};

}  // namespace plj::client::templates
