#include "client/templates/expressions/TXMLBeExists.h"

#include "client/templates/expressions/TXMLEvaluator.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

bool TXMLBeExists::evaluate() const {
    if (!children().empty())
        throw EXMLBoolException(QStringLiteral("Exists must not have child tags"));
    const QString in = attribute("in");
    const QString item = attribute("item");
    const QString value = attribute("value");
    for (qsizetype n = 0;; ++n) {
        QString itemValue;
        try {
            itemValue =
                evaluator()->evaluate(QStringLiteral("$(%1[%2]%3)").arg(in).arg(n).arg(item));
        } catch (const EListError&) {
            return false;  // past the end of the list
        }
        if (itemValue == value)
            return true;
    }
}

}  // namespace plj::client::templates
