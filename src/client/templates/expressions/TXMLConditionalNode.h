/*
 * Declares the expanding, read-only view over an IXMLNode. Text reads and childNodes are defined
 * in the source file. Names, node type, namespace lookups, attribute presence and the DOM node
 * pass straight through to the source, unexpanded. All writes, navigation, raw XML and the other
 * structural operations are declared here and throw.
 */
#pragma once

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TXMLNodeList.h"

namespace plj::client::templates {

class TXMLEvaluator;

// A read-only view of a template subtree for one age class: every text it hands out has its
// "$(...)" expressions expanded, and each "conditionalSwitch" element among child nodes is
// replaced by the children of the branch that currently applies. Nodes handed out are views
// too. Expressions are evaluated on every read, never cached.
class TXMLConditionalNode final : public IXMLNode {
public:
    // The evaluator is not owned and must outlive the view.
    TXMLConditionalNode(IXMLNodePtr source, const TXMLEvaluator* evaluator);
    // Use this rather than the constructor when the source may be null: it returns null for a null
    // source.
    static IXMLNodePtr create(IXMLNodePtr source, const TXMLEvaluator* evaluator);

    // The wrapped node, unexpanded; its texts still contain their "$(...)" expressions.
    const IXMLNodePtr& source() const { return source_; }

    QString attribute(const QString& name) const override;
    QString attributeNS(const QString& name, const QString& namespaceURI) const override;
    QString childValue(const QString& name) const override;
    QString nodeValue() const override;
    QString text() const override;
    TXMLNodeList childNodes() const override;
    QString localName() const override { return source_->localName(); }
    QString namespaceURI() const override { return source_->namespaceURI(); }
    QString nodeName() const override { return source_->nodeName(); }
    xmlElementType nodeType() const override { return source_->nodeType(); }
    QString prefix() const override { return source_->prefix(); }
    // Hands out the source's DOM node, through which texts can be read without expansion.
    xmlNodePtr domNode() const override { return source_->domNode(); }
    std::shared_ptr<ws::XmlDocument> ownerDocument() const override {
        return source_->ownerDocument();
    }
    bool isTextElement() const override { return source_->isTextElement(); }
    // Asks the source, so it reports the attribute even when its expanded text is empty.
    bool hasAttribute(const QString& name) const override { return source_->hasAttribute(name); }
    bool hasAttributeNS(const QString& name, const QString& namespaceURI) const override {
        return source_->hasAttributeNS(name, namespaceURI);
    }
    QString findNamespaceURI(const QString& prefix) const override {
        return source_->findNamespaceURI(prefix);
    }
    QString findNamespaceDecl(const QString& namespaceURI) const override {
        return source_->findNamespaceDecl(namespaceURI);
    }
    // Always read-only. setReadOnly accepts any value and ignores it, so callers that set it do
    // not fail.
    bool readOnly() const override { return true; }
    void setReadOnly(bool) override {}

    TXMLNodeList attributeNodes() const override;
    TXMLNodeList collection() const override;
    bool hasChildNodes() const override;
    IXMLNodePtr parentNode() const override;
    QString xml() const override;
    IXMLNodePtr nextSibling() const override;
    IXMLNodePtr previousSibling() const override;
    void normalize() override;
    void resync() override;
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
    // Returns a null text unchanged and otherwise the evaluator's result for the text.
    QString expand(const QString& value) const;

    // Shared with other holders of the source; the view keeps it alive.
    IXMLNodePtr source_;
    const TXMLEvaluator* evaluator_;
};

}  // namespace plj::client::templates
