/*
 * Resolves a conditionalSwitch element. The constructor builds the condition once from the first
 * child element of the plain source node. getEffectiveNodes evaluates it on every call and returns
 * the chosen branch's children through a fresh conditional view.
 */
#include "client/templates/expressions/TConditionalSwitch.h"

#include "client/templates/expressions/TXMLConditionalNode.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

TConditionalSwitch::TConditionalSwitch(const IXMLNodePtr& element, const TXMLEvaluator* evaluator)
    : element_(sourceNodeOf(element)), evaluator_(evaluator) {
    const std::vector<IXMLNodePtr> children = element_->childNodes().elements();
    // An element with no child elements has no condition and is rejected at construction, not at
    // evaluation.
    if (children.empty()) {
        throw EXMLBoolException(
            QStringLiteral("\"conditionalSwitch\" must have a condition as first child tag"));
    }
    condition_ = CreateBooleanExpressionFromNode(children.front(), evaluator);
}

TXMLNodeList TConditionalSwitch::getEffectiveNodes() const {
    const bool value = condition_->evaluate();
    const IXMLNodePtr branch =
        element_->childNodes().findNode(value ? QStringLiteral("then") : QStringLiteral("else"));
    // A missing branch gives an empty list, so a switch with only "then" contributes nothing while
    // its condition is false.
    if (branch == nullptr)
        return {};
    return TXMLConditionalNode::create(branch, evaluator_)->childNodes();
}

}  // namespace plj::client::templates
