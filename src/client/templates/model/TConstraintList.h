#pragma once

#include <memory>
#include <vector>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TConstraintExpression.h"

namespace plj::client::templates {

class TXMLEvaluator;

// The constraints of a section or a template entry, checked against the current selection.
class TConstraintList {
public:
    void add(const IXMLNodePtr& constraintElement, const TXMLEvaluator* evaluator);
    const std::vector<std::unique_ptr<TConstraintExpression>>& items() const { return items_; }
    qsizetype count() const { return qsizetype(items_.size()); }

    // Every "incompliant" constraint holds. One that cannot be evaluated does not hold.
    bool verify() const;
    // Some "warn" constraint does not hold. One that cannot be evaluated does not warn.
    bool hasWarnings() const;
    // The outcome of each constraint, in order (evaluation errors included).
    std::vector<TConstraintExpression::Outcome> check() const;

private:
    std::vector<std::unique_ptr<TConstraintExpression>> items_;
};

}  // namespace plj::client::templates
