/*
 * Parses both attributes with readUserNumber and compares them as doubles, so the order is numeric
 * rather than textual. Either text that does not parse throws, naming its attribute.
 */
#include "client/templates/expressions/TXMLBeGreater.h"

#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/expressions/UserNumber.h"

namespace plj::client::templates {

bool TXMLBeGreater::evaluate() const {
    if (!children().empty())
        throw EXMLBoolException(QStringLiteral("\"Greater\" must not have child tags"));
    const QString text1 = attribute("expression1");
    // expression1 is parsed and checked first, so when both are invalid only its error is
    // reported.
    const std::optional<double> v1 = readUserNumber(text1);
    if (!v1)
        throw EXMLBoolException(QStringLiteral("Greater: expression1 is is not a number: ") +
                                text1);
    const QString text2 = attribute("expression2");
    const std::optional<double> v2 = readUserNumber(text2);
    if (!v2)
        throw EXMLBoolException(QStringLiteral("Greater: expression2 is is not a number: ") +
                                text2);
    return *v1 > *v2;
}

}  // namespace plj::client::templates
