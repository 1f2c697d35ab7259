#pragma once

#include "client/wizard/TTemplatePageInfo.h"

namespace plj::client::wizard {

class TResultEvaluationTab;

// The evaluation tab of one ticked age class; the evaluations the type selects by default
// start chosen.
class TResultEvalPageInfo final : public TTemplatePageInfo {
public:
    TResultEvalPageInfo(TWizardContext& context, templates::CTT_AgeClassType& ageClass);
};

}  // namespace plj::client::wizard
