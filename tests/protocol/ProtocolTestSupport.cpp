/*
 * Implements the protocol test helpers. reparse() sends an envelope through its bytes and parses
 * it again. Other helpers look up and name elements, dump one element to text with libxml2, and
 * build envelope and service-element text around given content. It also names Outcome kinds and
 * reads faultcode and faultstring out of fault answers. The PrintTo overloads give gtest readable
 * output for Qt strings.
 */
#include "ProtocolTestSupport.h"

#include <libxml/tree.h>

#include <memory>
#include <ostream>

#include "protocol/XmlNodes.h"

namespace plj::ws::test {

SoapEnvelope reparse(const SoapEnvelope& env) {
    return SoapEnvelope::parse(env.toBytes());
}

QByteArray nameOf(const xmlNode* element) {
    // A null element gives an empty name, so a failed lookup can be compared without a crash.
    return element == nullptr ? QByteArray() : xml::localName(element).toByteArray();
}

QStringList childNames(const xmlNode* element) {
    QStringList names;
    for (xmlNodePtr c : xml::children(element))
        names << QString::fromUtf8(xml::localName(c).toByteArray());
    return names;
}

const xmlNode* child(const xmlNode* element, const char* name) {
    // Null in gives null out, so lookups along a path can be chained.
    return element == nullptr ? nullptr : xml::findChild(element, name);
}

QString fragment(const xmlNode* element) {
    // The unique_ptr frees the buffer on every path; level 0 and format 0 dump without
    // indentation.
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buf(xmlBufferCreate(), &xmlBufferFree);
    xmlNodeDump(buf.get(), element->doc, const_cast<xmlNode*>(element), 0, 0);
    return QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf.get())));
}

QByteArray envelopeText(const QByteArray& bodyContent, const QByteArray& headerContent) {
    QByteArray text =
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<soapenv:Envelope xmlns:soapenv=\"") +
        kSoapEnvNs + "\" xmlns:xsi=\"" + kXsiNs + "\">";
    // Without header content no Header element is written at all.
    if (!headerContent.isEmpty())
        text += "<soapenv:Header>" + headerContent + "</soapenv:Header>";
    text += "<soapenv:Body>" + bodyContent + "</soapenv:Body></soapenv:Envelope>";
    return text;
}

QByteArray serviceElement(const QByteArray& name, const QByteArray& inner) {
    return '<' + name + " xmlns=\"" + kServiceNs + "\">" + inner + "</" + name + '>';
}

const char* kindName(Outcome::Kind kind) {
    switch (kind) {
        case Outcome::Kind::Returned:
            return "returned";
        case Outcome::Kind::PljFault:
            return "PljFault";
        case Outcome::Kind::DecodeError:
            return "DecodeError";
        case Outcome::Kind::SoapError:
            return "SoapError";
        case Outcome::Kind::OtherException:
            return "other exception";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

FaultText faultText(const SoapEnvelope& env) {
    FaultText f;
    // A non-fault envelope gives both fields empty.
    if (!env.isFault())
        return f;
    f.code = xml::text(child(env.content(), "faultcode"));
    f.string = xml::text(child(env.content(), "faultstring"));
    return f;
}

}  // namespace plj::ws::test

// gtest finds PrintTo by argument-dependent lookup, so the overloads must live in Qt's namespace.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QByteArray& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
