/*
 * Evaluates an Equals tag as true when its expression1 and expression2 attributes compare equal,
 * and throws when the tag has children.
 */
#include "client/templates/TXMLBeEquals.h"

#include "client/templates/TemplateErrors.h"

namespace plj::client::templates {

bool TXMLBeEquals::evaluate() const {
    if (!children().empty())
        throw EXMLBoolException(QStringLiteral("Equals must not have child tags"));
    return attribute("expression1") == attribute("expression2");
}

}  // namespace plj::client::templates
