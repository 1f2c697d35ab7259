#include "client/templates/expressions/TXMLBeExists.h"

#include "client/templates/expressions/TXMLEvaluator.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

namespace {

// The lists templates see (the disciplines and evaluations of an age class) are short; an
// "in" that reaches this many items without ending is not a list its index walks through
// (a function that ignores its path, or a path whose index is fixed earlier on).
constexpr qsizetype kMaxItems = 10000;

}  // namespace

bool TXMLBeExists::evaluate() const {
    if (!children().empty())
        throw EXMLBoolException(QStringLiteral("Exists must not have child tags"));
    const QString in = attribute("in");
    const QString item = attribute("item");
    const QString value = attribute("value");
    for (qsizetype n = 0; n < kMaxItems; ++n) {
        QString itemValue;
        try {
            // One expression, evaluated as such: text around it or a parenthesis inside "in"
            // cannot turn it into something the index does not reach. The attributes go in
            // with one arg() call, so a "%1" in them stays text.
            itemValue = evaluator()->evaluateExpression(
                QStringLiteral("%1[%2]%3").arg(in, QString::number(n), item));
        } catch (const EListError&) {
            return false;  // past the end of the list
        }
        if (itemValue == value)
            return true;
    }
    throw EXMLBoolException(
        QStringLiteral("Exists: \"%1\" does not lead to a list that ends").arg(in));
}

}  // namespace plj::client::templates
