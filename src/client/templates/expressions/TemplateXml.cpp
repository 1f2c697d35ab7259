/*
 * Strict forms of the child lookups: a missing element raises ETemplateError naming both the
 * element and its parent, instead of yielding null.
 */
#include "client/templates/expressions/TemplateXml.h"

#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates::txml {

IXMLNodePtr requiredChild(const IXMLNodePtr& node, const QString& name) {
    IXMLNodePtr c = child(node, name);
    if (c == nullptr) {
        throw ETemplateError(
            QStringLiteral("Das Element \"%1\" fehlt in \"%2\".").arg(name, node->nodeName()));
    }
    return c;
}

QString requiredText(const IXMLNodePtr& node, const QString& name) {
    return requiredChild(node, name)->text();
}

}  // namespace plj::client::templates::txml
