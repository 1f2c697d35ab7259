/*
 * Builds boolean expression trees from XML elements. The factory picks an operator subclass by the
 * element's local name. The base constructor builds one child expression per child element of the
 * plain source node, recursing through the factory, so the whole tree exists before any
 * evaluation. Attributes are read through a conditional view over that same source node, so their
 * expressions are expanded at each read.
 */
#include "client/templates/expressions/TBooleanExpression.h"

#include "client/templates/expressions/TXMLBeAnd.h"
#include "client/templates/expressions/TXMLBeEquals.h"
#include "client/templates/expressions/TXMLBeExists.h"
#include "client/templates/expressions/TXMLBeGreater.h"
#include "client/templates/expressions/TXMLBeLess.h"
#include "client/templates/expressions/TXMLBeNot.h"
#include "client/templates/expressions/TXMLBeOr.h"
#include "client/templates/expressions/TXMLBeXor.h"
#include "client/templates/expressions/TXMLConditionalNode.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

// Unwraps repeatedly, so a view over a view still ends at the innermost plain node.
IXMLNodePtr sourceNodeOf(const IXMLNodePtr& node) {
    const auto* view = dynamic_cast<const TXMLConditionalNode*>(node.get());
    return view != nullptr ? sourceNodeOf(view->source()) : node;
}

TBooleanExpression::TBooleanExpression(const IXMLNodePtr& element, const TXMLEvaluator* evaluator)
    : view_(TXMLConditionalNode::create(sourceNodeOf(element), evaluator)), evaluator_(evaluator) {
    // Children come from the plain node, not the view, so a conditionalSwitch among them is not
    // resolved and reaches the factory, which throws for it like any non-operator name.
    for (const IXMLNodePtr& child : sourceNodeOf(element)->childNodes().elements()) {
        children_.push_back(CreateBooleanExpressionFromNode(child, evaluator));
    }
}

QString TBooleanExpression::attribute(const char* name) const {
    const QString v = view_->attribute(QLatin1String(name));
    // A missing attribute (null) becomes an empty, non-null string, so operators need not tell
    // absent from empty.
    return v.isNull() ? QString(QLatin1String("")) : v;
}

std::unique_ptr<TBooleanExpression> CreateBooleanExpressionFromNode(
    const IXMLNodePtr& element, const TXMLEvaluator* evaluator) {
    const QString name = element->localName();
    if (name == QLatin1String("exists"))
        return std::make_unique<TXMLBeExists>(element, evaluator);
    if (name == QLatin1String("equals"))
        return std::make_unique<TXMLBeEquals>(element, evaluator);
    if (name == QLatin1String("greater"))
        return std::make_unique<TXMLBeGreater>(element, evaluator);
    if (name == QLatin1String("less"))
        return std::make_unique<TXMLBeLess>(element, evaluator);
    if (name == QLatin1String("and"))
        return std::make_unique<TXMLBeAnd>(element, evaluator);
    if (name == QLatin1String("or"))
        return std::make_unique<TXMLBeOr>(element, evaluator);
    if (name == QLatin1String("not"))
        return std::make_unique<TXMLBeNot>(element, evaluator);
    if (name == QLatin1String("xor"))
        return std::make_unique<TXMLBeXor>(element, evaluator);
    // Matching is on the local name and case-sensitive: a prefixed "equals" is accepted, "Equals"
    // throws.
    throw EXMLBoolException(QStringLiteral("Logic operator not found: ") + name);
}

}  // namespace plj::client::templates
