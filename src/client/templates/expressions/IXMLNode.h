#pragma once

#include <QString>
#include <memory>

#include <libxml/tree.h>

namespace plj::ws {
class XmlDocument;
}

namespace plj::client::templates {

class IXMLNode;
class TXMLNodeList;
using IXMLNodePtr = std::shared_ptr<IXMLNode>;

// The node interface through which template code reads XML: a plain node over a libxml2
// document (TXMLNode) or the conditional view of a template (TXMLConditionalNode).
// Texts that are absent (a missing attribute, the value of an element with element
// children) are null QStrings.
class IXMLNode {
public:
    virtual ~IXMLNode() = default;

    // Reading.
    virtual QString attribute(const QString& name) const = 0;
    virtual QString attributeNS(const QString& name, const QString& namespaceURI) const = 0;
    // The text of the first child element with this local name; null when there is none.
    virtual QString childValue(const QString& name) const = 0;
    virtual QString nodeValue() const = 0;
    virtual QString text() const = 0;
    virtual TXMLNodeList childNodes() const = 0;
    virtual QString localName() const = 0;
    virtual QString namespaceURI() const = 0;
    virtual QString nodeName() const = 0;
    virtual xmlElementType nodeType() const = 0;
    virtual QString prefix() const = 0;
    virtual xmlNodePtr domNode() const = 0;
    virtual std::shared_ptr<ws::XmlDocument> ownerDocument() const = 0;
    virtual bool isTextElement() const = 0;
    virtual bool hasAttribute(const QString& name) const = 0;
    virtual bool hasAttributeNS(const QString& name, const QString& namespaceURI) const = 0;
    // The namespace URI bound to a prefix in scope (empty prefix: the default namespace).
    virtual QString findNamespaceURI(const QString& prefix) const = 0;
    // The prefix bound to a namespace URI in scope; null when none.
    virtual QString findNamespaceDecl(const QString& namespaceURI) const = 0;
    virtual bool readOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;

    // Navigation and structure.
    virtual TXMLNodeList attributeNodes() const = 0;
    // The list the node belongs to: its parent's children.
    virtual TXMLNodeList collection() const = 0;
    virtual bool hasChildNodes() const = 0;
    virtual IXMLNodePtr parentNode() const = 0;
    virtual QString xml() const = 0;
    virtual IXMLNodePtr nextSibling() const = 0;
    virtual IXMLNodePtr previousSibling() const = 0;
    virtual void normalize() = 0;
    virtual void resync() = 0;
    virtual IXMLNodePtr addChild(const QString& name) = 0;
    virtual IXMLNodePtr addChild(const QString& name, const QString& namespaceURI) = 0;
    virtual IXMLNodePtr cloneNode(bool deep) const = 0;
    virtual void declareNamespace(const QString& prefix, const QString& namespaceURI) = 0;

    // Writing.
    virtual void setAttribute(const QString& name, const QString& value) = 0;
    virtual void setChildValue(const QString& name, const QString& value) = 0;
    virtual void setNodeValue(const QString& value) = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setAttributeNS(const QString& name, const QString& namespaceURI,
                                const QString& value) = 0;
    // Applies an XSLT style sheet; no implementation here offers it.
    virtual QString transformNode(const IXMLNode& styleSheet) const = 0;
};

}  // namespace plj::client::templates
