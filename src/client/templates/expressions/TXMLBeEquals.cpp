/*
 * Compares the two attributes as text with QString equality, so "1" and "1.0" differ; any child
 * element throws.
 */
#include "client/templates/expressions/TXMLBeEquals.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

bool TXMLBeEquals::evaluate() const {
    if (!children().empty())
        throw EXMLBoolException(QStringLiteral("Equals must not have child tags"));
    return attribute("expression1") == attribute("expression2");
}

}  // namespace plj::client::templates
