#pragma once

#include <QString>
#include <vector>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TXMLNodeList.h"

// Reading helpers over the template node interface. Children are read through childNodes(),
// so on a conditional view they come with switches resolved and texts expanded.
namespace plj::client::templates::txml {

inline IXMLNodePtr child(const IXMLNodePtr& node, const QString& name) {
    return node == nullptr ? nullptr : node->childNodes().findNode(name);
}

inline std::vector<IXMLNodePtr> children(const IXMLNodePtr& node, const QString& name) {
    return node == nullptr ? std::vector<IXMLNodePtr>{} : node->childNodes().elements(name);
}

// The text of the first child element with this name; null when there is none.
inline QString childText(const IXMLNodePtr& node, const QString& name) {
    const IXMLNodePtr c = child(node, name);
    return c == nullptr ? QString() : c->text();
}

// The first child element with this name; throws ETemplateError when it is missing.
IXMLNodePtr requiredChild(const IXMLNodePtr& node, const QString& name);

// The text of a required child element; throws ETemplateError when it is missing.
QString requiredText(const IXMLNodePtr& node, const QString& name);

}  // namespace plj::client::templates::txml
