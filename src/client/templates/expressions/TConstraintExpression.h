#pragma once

#include <QString>
#include <memory>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TBooleanExpression.h"

namespace plj::client::templates {

class TXMLEvaluator;

// A "constraint" element: a boolean expression (its first child element), the message for
// the user ("userFeedbackOnFail") and what a false value means ("failType": "incompliant"
// is an error, "warn" a warning).
class TConstraintExpression {
public:
    // How one evaluation came out.
    struct Outcome {
        enum class Status {
            Fulfilled,
            Warning,  // a "warn" constraint whose expression is false
            Failed,   // an "incompliant" constraint whose expression is false
            Error,    // the expression could not be evaluated; message says why
        };
        Status status = Status::Fulfilled;
        QString message;
    };

    // Throws ETemplateError for an unknown failType and the errors of the expression's syntax.
    TConstraintExpression(const IXMLNodePtr& element, const TXMLEvaluator* evaluator);

    // For "incompliant": the expression's value; for "warn": always true.
    bool isFullfilled() const;
    // For "warn": the expression is false; for "incompliant": never.
    bool hasWarning() const;
    const QString& getFailMessage() const { return message_; }
    bool isIncompliant() const { return incompliant_; }

    // Evaluates once and never throws: an evaluation error is an outcome of its own (with
    // the message the user sees), never a fulfilled constraint.
    Outcome check() const;

private:
    QString message_;
    bool incompliant_ = false;
    std::unique_ptr<TBooleanExpression> expression_;
};

}  // namespace plj::client::templates
