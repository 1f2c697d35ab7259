/*
 * True when exactly one of two children is true. Both children are always evaluated, so an error
 * in the second surfaces whatever the first gives. Any count other than two throws.
 */
#include "client/templates/expressions/TXMLBeXor.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

bool TXMLBeXor::evaluate() const {
    if (children().size() != 2)
        throw EXMLBoolException(QStringLiteral("\"xor\" must exactly have two child tags"));
    const bool a = children()[0]->evaluate();
    const bool b = children()[1]->evaluate();
    return a != b;
}

}  // namespace plj::client::templates
