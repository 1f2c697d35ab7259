/*
 * Declares the libxml2-backed implementation of the template node interface. A wrapper pairs a
 * shared pointer to the owning document with a raw pointer into its tree. Navigation hands out new
 * wrappers over the same document, and every read or write goes straight to the shared libxml2
 * tree.
 */
#pragma once

#include <memory>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TXMLNodeList.h"

namespace plj::client::templates {

// A node of a libxml2 document. It shares ownership of the document, so a node stays valid
// while anybody holds it.
class TXMLNode final : public IXMLNode {
public:
    TXMLNode(std::shared_ptr<ws::XmlDocument> document, xmlNodePtr node);
    static IXMLNodePtr create(std::shared_ptr<ws::XmlDocument> document, xmlNodePtr node);
    // The root element of a document, or null when it has none.
    static IXMLNodePtr root(const std::shared_ptr<ws::XmlDocument>& document);

    QString attribute(const QString& name) const override;
    QString attributeNS(const QString& name, const QString& namespaceURI) const override;
    QString childValue(const QString& name) const override;
    QString nodeValue() const override;
    QString text() const override;
    TXMLNodeList childNodes() const override;
    QString localName() const override;
    QString namespaceURI() const override;
    QString nodeName() const override;
    xmlElementType nodeType() const override;
    QString prefix() const override;
    // The raw node stays valid only while some holder of the document, such as this wrapper, is
    // alive.
    xmlNodePtr domNode() const override { return node_; }
    std::shared_ptr<ws::XmlDocument> ownerDocument() const override { return document_; }
    bool isTextElement() const override;
    bool hasAttribute(const QString& name) const override;
    bool hasAttributeNS(const QString& name, const QString& namespaceURI) const override;
    QString findNamespaceURI(const QString& prefix) const override;
    QString findNamespaceDecl(const QString& namespaceURI) const override;
    // Read-only is a flag of this wrapper alone; only the setters, normalize, both addChild
    // overloads and declareNamespace check it.
    bool readOnly() const override { return readOnly_; }
    void setReadOnly(bool readOnly) override { readOnly_ = readOnly; }

    TXMLNodeList attributeNodes() const override;
    TXMLNodeList collection() const override;
    bool hasChildNodes() const override;
    IXMLNodePtr parentNode() const override;
    QString xml() const override;
    IXMLNodePtr nextSibling() const override;
    IXMLNodePtr previousSibling() const override;
    void normalize() override;
    // There is nothing to resynchronise, because every read goes to the libxml2 tree directly.
    void resync() override {}
    IXMLNodePtr addChild(const QString& name) override;
    IXMLNodePtr addChild(const QString& name, const QString& namespaceURI) override;
    IXMLNodePtr cloneNode(bool deep) const override;
    void declareNamespace(const QString& prefix, const QString& namespaceURI) override;

    void setAttribute(const QString& name, const QString& value) override;
    void setChildValue(const QString& name, const QString& value) override;
    void setNodeValue(const QString& value) override;
    void setText(const QString& text) override;
    void setAttributeNS(const QString& name, const QString& namespaceURI,
                        const QString& value) override;
    QString transformNode(const IXMLNode& styleSheet) const override;

private:
    IXMLNodePtr wrap(xmlNodePtr node) const;
    xmlAttrPtr findAttribute(const QString& name) const;
    xmlNsPtr namespaceFor(const QString& namespaceURI);
    void checkWritable() const;

    // Keeps the document, and with it node_, alive for as long as this wrapper exists.
    std::shared_ptr<ws::XmlDocument> document_;
    // Not owned; it is freed together with the document.
    xmlNodePtr node_;
    bool readOnly_ = false;
};

}  // namespace plj::client::templates
