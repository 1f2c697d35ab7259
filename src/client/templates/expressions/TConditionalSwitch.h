#pragma once

#include <memory>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TBooleanExpression.h"
#include "client/templates/expressions/TXMLNodeList.h"

namespace plj::client::templates {

class TXMLEvaluator;

// A "conditionalSwitch" element: its first child element is the condition, the children
// "then" and "else" hold the content for a true and a false condition.
class TConditionalSwitch {
public:
    TConditionalSwitch(const IXMLNodePtr& element, const TXMLEvaluator* evaluator);

    // Evaluates the condition now and returns the child nodes of the branch that applies, as
    // conditional views (switches inside the branch resolved too); no branch, no nodes.
    TXMLNodeList getEffectiveNodes() const;

private:
    IXMLNodePtr element_;
    const TXMLEvaluator* evaluator_;
    std::unique_ptr<TBooleanExpression> condition_;
};

}  // namespace plj::client::templates
