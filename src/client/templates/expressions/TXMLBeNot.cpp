/*
 * Negates the single child. Any other number of children, zero included, throws before anything is
 * evaluated.
 */
#include "client/templates/expressions/TXMLBeNot.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

bool TXMLBeNot::evaluate() const {
    if (children().size() != 1)
        throw EXMLBoolException(QStringLiteral("\"not\" must not exactly have one child tag"));
    return !children().front()->evaluate();
}

}  // namespace plj::client::templates
