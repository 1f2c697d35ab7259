/*
 * Evaluates "or" left to right and returns true at the first true child, so later children are
 * skipped; an "or" with no children throws.
 */
#include "client/templates/expressions/TXMLBeOr.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

bool TXMLBeOr::evaluate() const {
    if (children().empty())
        throw EXMLBoolException(QStringLiteral("\"or\" must have child tags"));
    for (const auto& c : children()) {
        if (c->evaluate())
            return true;
    }
    return false;
}

}  // namespace plj::client::templates
