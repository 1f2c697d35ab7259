/*
 * Implements the expanding view of a template node. Text reads go to the source node and pass
 * through expand, which hands non-null texts to the evaluator. childNodes builds a new list on
 * each call: it wraps plain children in views and puts the nodes TConditionalSwitch reports as
 * effective in place of each conditionalSwitch element. Navigation, raw XML, structural operations
 * and all writes throw ETemplateError.
 */
#include "client/templates/expressions/TXMLConditionalNode.h"

#include "client/templates/expressions/TConditionalSwitch.h"
#include "client/templates/expressions/TXMLEvaluator.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

namespace {

// [[noreturn]] lets the stubs below that have a return type end on this call with no return
// statement.
[[noreturn]] void unsupported(const char* operation) {
    throw ETemplateError(QStringLiteral("TXMLConditionalNode: Operation %1 not supported")
                             .arg(QLatin1String(operation)));
}

[[noreturn]] void writeUnsupported(const char* operation) {
    throw ETemplateError(QStringLiteral("TXMLConditionalNode: Write Operation (%1) not supported")
                             .arg(QLatin1String(operation)));
}

}  // namespace

TXMLConditionalNode::TXMLConditionalNode(IXMLNodePtr source, const TXMLEvaluator* evaluator)
    : source_(std::move(source)), evaluator_(evaluator) {}

IXMLNodePtr TXMLConditionalNode::create(IXMLNodePtr source, const TXMLEvaluator* evaluator) {
    // A null source gives null rather than a view over nothing.
    return source == nullptr ? nullptr
                             : std::make_shared<TXMLConditionalNode>(std::move(source), evaluator);
}

QString TXMLConditionalNode::expand(const QString& value) const {
    // A null text stays null rather than being evaluated, so a missing attribute can still be told
    // apart from an empty one. TConstraintExpression relies on this for its default message.
    return value.isNull() ? value : evaluator_->evaluate(value);
}

QString TXMLConditionalNode::attribute(const QString& name) const {
    return expand(source_->attribute(name));
}

QString TXMLConditionalNode::attributeNS(const QString& name, const QString& namespaceURI) const {
    return expand(source_->attributeNS(name, namespaceURI));
}

QString TXMLConditionalNode::childValue(const QString& name) const {
    return expand(source_->childValue(name));
}

QString TXMLConditionalNode::nodeValue() const {
    return expand(source_->nodeValue());
}

QString TXMLConditionalNode::text() const {
    return expand(source_->text());
}

TXMLNodeList TXMLConditionalNode::childNodes() const {
    TXMLNodeList out;
    // Example: children a, conditionalSwitch, b give a, the switch's effective nodes, then b, in
    // source order.
    for (const IXMLNodePtr& child : source_->childNodes()) {
        if (child->nodeType() == XML_ELEMENT_NODE &&
            child->localName() == QLatin1String("conditionalSwitch")) {
            // The switch element itself never appears in the list; its effective nodes are
            // appended in its place.
            out.append(TConditionalSwitch(child, evaluator_).getEffectiveNodes());
        } else {
            out.append(create(child, evaluator_));
        }
    }
    return out;
}

TXMLNodeList TXMLConditionalNode::attributeNodes() const {
    // Every operation from here on throws ETemplateError; the view offers only reads of texts and
    // child nodes.
    unsupported("GetAttributeNodes");
}
TXMLNodeList TXMLConditionalNode::collection() const {
    unsupported("GetCollection");
}
bool TXMLConditionalNode::hasChildNodes() const {
    unsupported("GetHasChildNodes");
}
IXMLNodePtr TXMLConditionalNode::parentNode() const {
    unsupported("GetParentNode");
}
QString TXMLConditionalNode::xml() const {
    unsupported("GetXML");
}
IXMLNodePtr TXMLConditionalNode::nextSibling() const {
    unsupported("NextSibling");
}
IXMLNodePtr TXMLConditionalNode::previousSibling() const {
    unsupported("PreviousSibling");
}
void TXMLConditionalNode::normalize() {
    unsupported("Normalize");
}
void TXMLConditionalNode::resync() {
    unsupported("Resync");
}
IXMLNodePtr TXMLConditionalNode::addChild(const QString&) {
    unsupported("AddChild");
}
IXMLNodePtr TXMLConditionalNode::addChild(const QString&, const QString&) {
    unsupported("AddChild");
}
IXMLNodePtr TXMLConditionalNode::cloneNode(bool) const {
    unsupported("CloneNode");
}
void TXMLConditionalNode::declareNamespace(const QString&, const QString&) {
    unsupported("DeclaredNamespace");
}

// Writes throw with their own message wording, separate from that of the unsupported operations
// above.
void TXMLConditionalNode::setAttribute(const QString&, const QString&) {
    writeUnsupported("SetAttribute");
}
void TXMLConditionalNode::setChildValue(const QString&, const QString&) {
    writeUnsupported("SetChildValue");
}
void TXMLConditionalNode::setNodeValue(const QString&) {
    writeUnsupported("SetNodeValue");
}
void TXMLConditionalNode::setText(const QString&) {
    writeUnsupported("SetText");
}
void TXMLConditionalNode::setAttributeNS(const QString&, const QString&, const QString&) {
    writeUnsupported("SetAttributeNS");
}

// Throws directly rather than through writeUnsupported, with the operation name written into the
// message.
QString TXMLConditionalNode::transformNode(const IXMLNode&) const {
    throw ETemplateError(
        QStringLiteral("TXMLConditionalNode: Write Operation TransformNode not supported"));
}

}  // namespace plj::client::templates
