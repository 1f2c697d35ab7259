/*
 * Evaluates "and" left to right and returns false at the first false child. Later children are
 * then not evaluated, so their errors do not surface. An "and" with no children throws.
 */
#include "client/templates/expressions/TXMLBeAnd.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

bool TXMLBeAnd::evaluate() const {
    if (children().empty())
        throw EXMLBoolException(QStringLiteral("\"and\" must not have child tags"));
    for (const auto& c : children()) {
        if (!c->evaluate())
            return false;
    }
    return true;
}

}  // namespace plj::client::templates
