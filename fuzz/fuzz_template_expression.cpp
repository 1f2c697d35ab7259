// The template expression evaluator: texts with "$(...)" expressions, and boolean expressions
// written as XML elements, as template files carry them. Errors are template errors, never
// crashes.
#include <cstdint>

#include "client/templates/expressions/TBooleanExpression.h"
#include "client/templates/expressions/TXMLEvaluator.h"
#include "client/templates/expressions/TXMLNode.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "protocol/SoapError.h"
#include "protocol/XmlDocument.h"

using namespace plj::client::templates;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    TXMLEvaluator evaluator;
    try {
        if (data[0] % 2 == 0) {
            evaluator.evaluate(QString::fromUtf8(rest));
        } else {
            auto doc = std::make_shared<plj::ws::XmlDocument>(plj::ws::XmlDocument::parse(rest));
            if (const IXMLNodePtr root = TXMLNode::root(doc))
                CreateBooleanExpressionFromNode(root, &evaluator)->evaluate();
        }
    } catch (const ETemplateError&) {
    } catch (const plj::ws::SoapError&) {
    }
    return 0;
}
