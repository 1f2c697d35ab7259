/*
 * Builds one constraint from a template element and evaluates it on demand. The constructor reads
 * the feedback message and failType through a TXMLConditionalNode view, so any "$(...)"
 * expressions in them are expanded when they are read here. It then builds the boolean expression
 * from the source node's children. isFullfilled and hasWarning each evaluate the expression anew
 * and let its errors pass. check evaluates once and turns an ETemplateError into an Error outcome.
 */
#include "client/templates/expressions/TConstraintExpression.h"

#include "client/templates/expressions/TXMLConditionalNode.h"
#include "client/templates/expressions/TXMLNodeList.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

TConstraintExpression::TConstraintExpression(const IXMLNodePtr& element,
                                             const TXMLEvaluator* evaluator) {
    const IXMLNodePtr source = sourceNodeOf(element);
    const IXMLNodePtr view = TXMLConditionalNode::create(source, evaluator);
    // A missing attribute reads as a null string; it is replaced by an empty one, so the message
    // is never null.
    message_ = view->attribute(QStringLiteral("userFeedbackOnFail"));
    if (message_.isNull())
        message_ = QString(QLatin1String(""));
    // A missing failType reads as null, which is neither "warn" nor "incompliant", so it throws
    // like any other unknown type.
    const QString failType = view->attribute(QStringLiteral("failType"));
    if (failType == QLatin1String("incompliant")) {
        incompliant_ = true;
    } else if (failType != QLatin1String("warn")) {
        throw ETemplateError(
            QStringLiteral("Invalid failType in constraint (use \"warn\" or \"incompliant\")"));
    }
    // Children come from the source, not the view. Only the first entry of elements() becomes the
    // expression, and any further ones are ignored.
    const std::vector<IXMLNodePtr> children = source->childNodes().elements();
    if (children.empty()) {
        throw EXMLBoolException(
            QStringLiteral("Constraint \"%1\" has no logic operator").arg(message_));
    }
    expression_ = CreateBooleanExpressionFromNode(children.front(), evaluator);
}

bool TConstraintExpression::isFullfilled() const {
    return incompliant_ ? expression_->evaluate() : true;
}

bool TConstraintExpression::hasWarning() const {
    return incompliant_ ? false : !expression_->evaluate();
}

TConstraintExpression::Outcome TConstraintExpression::check() const {
    Outcome out;
    try {
        // The message is set for every outcome except Error, fulfilled ones included.
        if (!expression_->evaluate())
            out.status = incompliant_ ? Outcome::Status::Failed : Outcome::Status::Warning;
        out.message = message_;
    } catch (const ETemplateError& e) {
        out.status = Outcome::Status::Error;
        out.message =
            QStringLiteral(
                "Beim Auswerten von Veranstaltungsbedingung \"%1\" ist ein Fehler aufgetreten: %2")
                .arg(message_, e.message());
    }
    return out;
}

}  // namespace plj::client::templates
