#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "client/templates/expressions/IXMLNode.h"

namespace plj::client::templates {

class TXMLEvaluator;

// A boolean expression written as an XML element ("equals", "and", ...). Child elements are
// turned into expressions when the expression is built, so syntax errors surface then;
// attributes are read through the conditional view at every evaluation.
class TBooleanExpression {
public:
    TBooleanExpression(const IXMLNodePtr& element, const TXMLEvaluator* evaluator);
    virtual ~TBooleanExpression() = default;
    TBooleanExpression(const TBooleanExpression&) = delete;
    TBooleanExpression& operator=(const TBooleanExpression&) = delete;

    virtual bool evaluate() const = 0;

protected:
    // The attribute's value with its expressions expanded; empty when it is missing.
    QString attribute(const char* name) const;
    const std::vector<std::unique_ptr<TBooleanExpression>>& children() const { return children_; }
    const TXMLEvaluator* evaluator() const { return evaluator_; }

private:
    IXMLNodePtr view_;
    const TXMLEvaluator* evaluator_;
    std::vector<std::unique_ptr<TBooleanExpression>> children_;
};

// The expression for an element named "exists", "equals", "greater", "less", "and", "or",
// "not" or "xor"; any other name raises EXMLBoolException. The element may be a plain node
// or a conditional view; switches among its children are not expanded.
std::unique_ptr<TBooleanExpression> CreateBooleanExpressionFromNode(const IXMLNodePtr& element,
                                                                    const TXMLEvaluator* evaluator);

// The plain node under a conditional view (or the node itself).
IXMLNodePtr sourceNodeOf(const IXMLNodePtr& node);

}  // namespace plj::client::templates
