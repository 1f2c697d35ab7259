/*
 * Wraps libxml2 nodes behind the template node interface. Each wrapper holds the owning document
 * by shared pointer and the node by raw pointer. Navigation goes through wrap(), which makes a new
 * wrapper over the same document for every neighbour it returns. Reads turn libxml2 UTF-8 strings
 * into QString and keep null (absent) apart from empty. Writes first pass checkWritable() and then
 * change the shared tree in place, so other wrappers of the same document see the change.
 */
#include "client/templates/expressions/TXMLNode.h"

#include <libxml/xmlsave.h>

#include "client/templates/expressions/TemplateErrors.h"
#include "protocol/XmlDocument.h"
#include "protocol/XmlNodes.h"

namespace plj::client::templates {

namespace {

// Borrowed libxml2 string: a null pointer gives a null QString, so callers can tell a missing name
// or prefix from an empty one.
QString fromXml(const xmlChar* s) {
    return s == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// Takes a string libxml2 allocated and frees it. An allocated empty string stays non-null.
QString takeXml(xmlChar* s) {
    if (s == nullptr)
        return {};
    QString out = QString::fromUtf8(reinterpret_cast<const char*>(s));
    // An allocated empty string is forced to an empty, non-null value, which keeps "present but
    // empty" apart from the null given for a null pointer.
    if (out.isNull())
        out = QString(QLatin1String(""));
    xmlFree(s);
    return out;
}

QString qualifiedName(const xmlChar* prefix, const xmlChar* name) {
    const QString local = fromXml(name);
    // Example: prefix "xsi" and name "type" give "xsi:type"; a null or empty prefix gives just
    // "type".
    return prefix == nullptr || *prefix == 0 ? local : fromXml(prefix) + u':' + local;
}

bool isTextLike(const xmlNode* n) {
    return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE;
}

}  // namespace

// node must not be null, because every member dereferences it without a check.
TXMLNode::TXMLNode(std::shared_ptr<ws::XmlDocument> document, xmlNodePtr node)
    : document_(std::move(document)), node_(node) {}

IXMLNodePtr TXMLNode::create(std::shared_ptr<ws::XmlDocument> document, xmlNodePtr node) {
    return std::make_shared<TXMLNode>(std::move(document), node);
}

IXMLNodePtr TXMLNode::root(const std::shared_ptr<ws::XmlDocument>& document) {
    // A null document and a document without a root both give null.
    xmlNodePtr r = document ? document->root() : nullptr;
    return r == nullptr ? nullptr : create(document, r);
}

IXMLNodePtr TXMLNode::wrap(xmlNodePtr node) const {
    // A null libxml2 pointer becomes a null node, so walks along siblings or parents stop at null.
    return node == nullptr ? nullptr : create(document_, node);
}

// Matches by the prefix as written, not by namespace URI: "xsi:type" finds only an attribute whose
// namespace has the prefix xsi, and "type" finds only one without a prefix. Nodes other than
// elements have no attributes here.
xmlAttrPtr TXMLNode::findAttribute(const QString& name) const {
    if (node_->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next) {
        if (qualifiedName(a->ns != nullptr ? a->ns->prefix : nullptr, a->name) == name)
            return a;
    }
    return nullptr;
}

QString TXMLNode::attribute(const QString& name) const {
    const xmlAttrPtr a = findAttribute(name);
    // The value is joined from the attribute's child nodes with entities substituted; a missing
    // attribute gives a null string.
    return a == nullptr ? QString() : takeXml(xmlNodeListGetString(node_->doc, a->children, 1));
}

QString TXMLNode::attributeNS(const QString& name, const QString& namespaceURI) const {
    if (node_->type != XML_ELEMENT_NODE)
        return {};
    const QByteArray n = name.toUtf8();
    const QByteArray ns = namespaceURI.toUtf8();
    // An empty URI is passed as null, which libxml2 reads as an attribute in no namespace.
    return takeXml(xmlGetNsProp(node_, BAD_CAST n.constData(),
                                namespaceURI.isEmpty() ? nullptr : BAD_CAST ns.constData()));
}

QString TXMLNode::childValue(const QString& name) const {
    // Compares the bare local name and ignores prefix and namespace; the first match wins, and its
    // value is all the text beneath it.
    for (xmlNodePtr c : ws::xml::children(node_)) {
        if (fromXml(c->name) == name)
            return takeXml(xmlNodeGetContent(c));
    }
    return {};
}

QString TXMLNode::nodeValue() const {
    switch (node_->type) {
        case XML_ELEMENT_NODE:
            // An element has a value only when all of its children are text or CDATA, as
            // isTextElement decides; mixed content yields null.
            return isTextElement() ? text() : QString();
        case XML_DOCUMENT_NODE:
            return {};
        default:
            return takeXml(xmlNodeGetContent(node_));
    }
}

QString TXMLNode::text() const {
    const QString t = takeXml(xmlNodeGetContent(node_));
    // Unlike nodeValue, this is never null: a node without content reads as an empty string.
    return t.isNull() ? QString(QLatin1String("")) : t;
}

TXMLNodeList TXMLNode::childNodes() const {
    TXMLNodeList out;
    // An attribute wrapper hides the value nodes libxml2 keeps under it, so attributes show no
    // child nodes.
    if (node_->type == XML_ATTRIBUTE_NODE)
        return out;
    for (xmlNodePtr c = node_->children; c != nullptr; c = c->next)
        out.append(wrap(c));
    return out;
}

QString TXMLNode::localName() const {
    if (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE)
        return {};
    return fromXml(node_->name);
}

QString TXMLNode::namespaceURI() const {
    if (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE)
        return {};
    return node_->ns != nullptr ? fromXml(node_->ns->href) : QString();
}

QString TXMLNode::nodeName() const {
    switch (node_->type) {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE:
            // Uses the same prefix:name form as attribute lookup, so the nodeName of an attribute
            // node is a name that hasAttribute accepts.
            return qualifiedName(node_->ns != nullptr ? node_->ns->prefix : nullptr, node_->name);
        case XML_TEXT_NODE:
            return QStringLiteral("#text");
        case XML_CDATA_SECTION_NODE:
            return QStringLiteral("#cdata-section");
        case XML_COMMENT_NODE:
            return QStringLiteral("#comment");
        case XML_DOCUMENT_NODE:
            return QStringLiteral("#document");
        default:
            return fromXml(node_->name);
    }
}

xmlElementType TXMLNode::nodeType() const {
    return node_->type;
}

QString TXMLNode::prefix() const {
    if (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE)
        return {};
    return node_->ns != nullptr ? fromXml(node_->ns->prefix) : QString();
}

bool TXMLNode::isTextElement() const {
    // An element with no children is not a text element, so nodeValue of <a/> is null while text()
    // gives an empty string.
    if (node_->type != XML_ELEMENT_NODE || node_->children == nullptr)
        return false;
    for (xmlNodePtr c = node_->children; c != nullptr; c = c->next) {
        if (!isTextLike(c))
            return false;
    }
    return true;
}

bool TXMLNode::hasAttribute(const QString& name) const {
    return findAttribute(name) != nullptr;
}

bool TXMLNode::hasAttributeNS(const QString& name, const QString& namespaceURI) const {
    if (node_->type != XML_ELEMENT_NODE)
        return false;
    const QByteArray n = name.toUtf8();
    const QByteArray ns = namespaceURI.toUtf8();
    return xmlHasNsProp(node_, BAD_CAST n.constData(),
                        namespaceURI.isEmpty() ? nullptr : BAD_CAST ns.constData()) != nullptr;
}

QString TXMLNode::findNamespaceURI(const QString& prefix) const {
    const QByteArray p = prefix.toUtf8();
    const xmlNsPtr ns =
        xmlSearchNs(node_->doc, node_, prefix.isEmpty() ? nullptr : BAD_CAST p.constData());
    return ns != nullptr ? fromXml(ns->href) : QString();
}

QString TXMLNode::findNamespaceDecl(const QString& namespaceURI) const {
    const QByteArray u = namespaceURI.toUtf8();
    const xmlNsPtr ns = xmlSearchNsByHref(node_->doc, node_, BAD_CAST u.constData());
    if (ns == nullptr)
        return {};
    // A default namespace that is found yields an empty, non-null prefix; a URI that is not in
    // scope yields null.
    return ns->prefix != nullptr ? fromXml(ns->prefix) : QString(QLatin1String(""));
}

TXMLNodeList TXMLNode::attributeNodes() const {
    TXMLNodeList out;
    if (node_->type != XML_ELEMENT_NODE)
        return out;
    // libxml2 lays out an attribute like a node up to its namespace, which is all we read.
    for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next)
        out.append(wrap(reinterpret_cast<xmlNodePtr>(a)));
    return out;
}

TXMLNodeList TXMLNode::collection() const {
    // The siblings of this node, itself included, in document order; a node without a parent gives
    // an empty list.
    return node_->parent != nullptr ? wrap(node_->parent)->childNodes() : TXMLNodeList();
}

bool TXMLNode::hasChildNodes() const {
    return node_->type != XML_ATTRIBUTE_NODE && node_->children != nullptr;
}

IXMLNodePtr TXMLNode::parentNode() const {
    return wrap(node_->parent);
}

QString TXMLNode::xml() const {
    xmlBufferPtr buffer = xmlBufferCreate();
    // Level and format 0 write the node as it stands, without added indentation or line breaks.
    xmlNodeDump(buffer, node_->doc, node_, 0, 0);
    QString out = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    return out;
}

IXMLNodePtr TXMLNode::nextSibling() const {
    return wrap(node_->next);
}

IXMLNodePtr TXMLNode::previousSibling() const {
    return wrap(node_->prev);
}

void TXMLNode::normalize() {
    // The check runs before the type test, so a read-only wrapper throws even on a node that has
    // nothing to merge.
    checkWritable();
    if (node_->type != XML_ELEMENT_NODE)
        return;
    xmlNodePtr c = node_->children;
    while (c != nullptr) {
        xmlNodePtr next = c->next;
        if (c->type == XML_TEXT_NODE && next != nullptr && next->type == XML_TEXT_NODE) {
            xmlTextMerge(c, next);  // frees next, keeps c
            // Stays on c so that its new neighbour is tested too: text nodes "a", "b", "c" end as
            // one node "abc". CDATA sections are not merged.
            continue;
        }
        c = next;
    }
}

xmlNsPtr TXMLNode::namespaceFor(const QString& namespaceURI) {
    // An empty URI means no namespace. Otherwise a declaration in scope for the URI is reused, and
    // only when none exists is one declared on this node without a prefix.
    if (namespaceURI.isEmpty())
        return nullptr;
    const QByteArray u = namespaceURI.toUtf8();
    xmlNsPtr ns = xmlSearchNsByHref(node_->doc, node_, BAD_CAST u.constData());
    return ns != nullptr ? ns : xmlNewNs(node_, BAD_CAST u.constData(), nullptr);
}

void TXMLNode::checkWritable() const {
    // readOnly_ belongs to this wrapper and not to the libxml2 node: wrappers made later by
    // wrap(), addChild() or cloneNode() start writable.
    if (readOnly_)
        throw ETemplateError(QStringLiteral("Der XML-Knoten ist schreibgeschützt"));
}

IXMLNodePtr TXMLNode::addChild(const QString& name) {
    checkWritable();
    const QByteArray n = name.toUtf8();
    // The new empty element takes this node's own namespace and is appended after the last child.
    return wrap(xmlNewChild(node_, node_->ns, BAD_CAST n.constData(), nullptr));
}

IXMLNodePtr TXMLNode::addChild(const QString& name, const QString& namespaceURI) {
    checkWritable();
    const QByteArray n = name.toUtf8();
    return wrap(xmlNewChild(node_, namespaceFor(namespaceURI), BAD_CAST n.constData(), nullptr));
}

IXMLNodePtr TXMLNode::cloneNode(bool deep) const {
    // The copy lives in a document of its own, so nothing is left unowned.
    auto copyDoc = std::make_shared<ws::XmlDocument>();
    // Mode 1 copies the whole subtree; mode 2 copies the node with its attributes and namespaces
    // but without its children.
    xmlNodePtr copy = xmlDocCopyNode(node_, copyDoc->get(), deep ? 1 : 2);
    if (copy == nullptr)
        return nullptr;
    // An element copy becomes the root; other kinds are placed under the document node, so the
    // copy's parent is never null but is not an element.
    if (copy->type == XML_ELEMENT_NODE) {
        copyDoc->setRoot(copy);
    } else {
        xmlAddChild(reinterpret_cast<xmlNodePtr>(copyDoc->get()), copy);
    }
    return create(copyDoc, copy);
}

void TXMLNode::declareNamespace(const QString& prefix, const QString& namespaceURI) {
    checkWritable();
    const QByteArray p = prefix.toUtf8();
    const QByteArray u = namespaceURI.toUtf8();
    // An empty prefix declares the default namespace on this element.
    xmlNewNs(node_, BAD_CAST u.constData(), prefix.isEmpty() ? nullptr : BAD_CAST p.constData());
}

void TXMLNode::setAttribute(const QString& name, const QString& value) {
    checkWritable();
    const QByteArray n = name.toUtf8();
    const QByteArray v = value.toUtf8();
    xmlSetProp(node_, BAD_CAST n.constData(), BAD_CAST v.constData());
}

void TXMLNode::setChildValue(const QString& name, const QString& value) {
    checkWritable();
    for (xmlNodePtr c : ws::xml::children(node_)) {
        // The first child with this local name is overwritten; if there is none, a new child is
        // appended in this node's namespace.
        if (fromXml(c->name) == name) {
            wrap(c)->setText(value);
            return;
        }
    }
    addChild(name)->setText(value);
}

void TXMLNode::setNodeValue(const QString& value) {
    checkWritable();
    if (node_->type == XML_ELEMENT_NODE) {
        setText(value);
        return;
    }
    const QByteArray v = value.toUtf8();
    xmlNodeSetContentLen(node_, BAD_CAST v.constData(), int(v.size()));
}

void TXMLNode::setText(const QString& text) {
    checkWritable();
    // Every child is removed, elements included, before one text node is added, so setText on an
    // element with children flattens it.
    while (node_->children != nullptr) {
        xmlNodePtr c = node_->children;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
    const QByteArray v = ws::xml::contentText(text);
    xmlAddChild(node_, xmlNewDocTextLen(node_->doc, BAD_CAST v.constData(), int(v.size())));
}

void TXMLNode::setAttributeNS(const QString& name, const QString& namespaceURI,
                              const QString& value) {
    checkWritable();
    const QByteArray n = name.toUtf8();
    const QByteArray v = value.toUtf8();
    // The attribute is created or replaced in the namespace that namespaceFor gives, which may
    // first declare that namespace on this element.
    xmlSetNsProp(node_, namespaceFor(namespaceURI), BAD_CAST n.constData(), BAD_CAST v.constData());
}

QString TXMLNode::transformNode(const IXMLNode&) const {
    // Always throws; this node type has no transformation path.
    throw ETemplateError(QStringLiteral("TXMLNode: Operation TransformNode not supported"));
}

}  // namespace plj::client::templates
