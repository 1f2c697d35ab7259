/*
 * Holds owned constraint expressions and evaluates all of them again on each call of verify,
 * hasWarnings or check; no result is cached.
 */
#include "client/templates/model/TConstraintList.h"

namespace plj::client::templates {

using Status = TConstraintExpression::Outcome::Status;

void TConstraintList::add(const IXMLNodePtr& constraintElement, const TXMLEvaluator* evaluator) {
    items_.push_back(std::make_unique<TConstraintExpression>(constraintElement, evaluator));
}

bool TConstraintList::verify() const {
    for (const auto& c : items_) {
        const Status s = c->check().status;
        // A Warning outcome does not fail verification. An evaluation Error fails it only for an
        // incompliant constraint.
        if (s == Status::Failed || (s == Status::Error && c->isIncompliant()))
            return false;
    }
    return true;
}

bool TConstraintList::hasWarnings() const {
    for (const auto& c : items_) {
        // Stops at the first warning.
        if (c->check().status == Status::Warning)
            return true;
    }
    return false;
}

std::vector<TConstraintExpression::Outcome> TConstraintList::check() const {
    std::vector<TConstraintExpression::Outcome> out;
    for (const auto& c : items_)
        out.push_back(c->check());
    return out;
}

}  // namespace plj::client::templates
