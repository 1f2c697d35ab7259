/*
 * Implements the "current" function: it checks that its one parameter names the age class, then
 * resolves the call's path on the age class object given at construction.
 */
#include "client/templates/expressions/TXFcurrent.h"

#include "client/templates/expressions/TPathResolver.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

TXFcurrent::TXFcurrent(const TPublishedObject* ageClass)
    : TEvalFunction(QStringLiteral("current"), 1), ageClass_(ageClass) {}

QString TXFcurrent::evaluate(const QStringList& parameters, const QString& path) const {
    if (parameters.size() != 1)
        throw EFunctionEvalException(QStringLiteral("Invalid parameter count for \"current\"."));
    // Compared exactly, so letter case counts: "ageclass" throws.
    if (parameters.first() != QLatin1String("AgeClass")) {
        throw EFunctionEvalException(QStringLiteral("Invalid parameter for \"current\": ") +
                                     parameters.first());
    }
    // Checked at call time, so an evaluator without an age class still builds and fails only when
    // "current" is called.
    if (ageClass_ == nullptr)
        throw EFunctionEvalException(QStringLiteral("current: current AgeClass is not defined"));
    return TPathResolver::resolve(ageClass_, path);
}

}  // namespace plj::client::templates
