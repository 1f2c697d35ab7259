/*
 * Creates, parses and navigates SOAP 1.1 envelopes held in a libxml document. parse checks that
 * the root is a soapenv Envelope and keeps its first soapenv Body. header and ensureHeader search
 * the envelope's children on each call instead of caching the Header.
 */
#include "protocol/SoapEnvelope.h"

#include "protocol/SoapError.h"
#include "protocol/WsNamespaces.h"
#include "protocol/XmlNodes.h"

namespace plj::ws {

SoapEnvelope SoapEnvelope::create() {
    XmlDocument doc;
    xmlNodePtr env = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "Envelope", nullptr);
    doc.setRoot(env);
    // The soapenv and xsi prefixes are declared once on Envelope, so Body and later elements can
    // use them.
    xmlNsPtr soap = xmlNewNs(env, BAD_CAST kSoapEnvNs, BAD_CAST "soapenv");
    xmlSetNs(env, soap);
    xmlNewNs(env, BAD_CAST kXsiNs, BAD_CAST "xsi");
    xmlNodePtr body = xmlNewChild(env, soap, BAD_CAST "Body", nullptr);
    return SoapEnvelope(std::move(doc), body);
}

SoapEnvelope SoapEnvelope::parse(QByteArrayView xmlText) {
    XmlDocument doc = [&] {
        try {
            return XmlDocument::parse(xmlText);
        } catch (const SoapError& e) {
            // Parse failures are rethrown as DecodeError, so callers catch one type for any
            // unreadable input.
            throw DecodeError(e.message());
        }
    }();
    xmlNodePtr env = doc.root();
    if (env == nullptr || !xml::hasName(env, "Envelope") || !xml::inNamespace(env, kSoapEnvNs)) {
        throw DecodeError(QStringLiteral("Ungültige Nachricht: kein SOAP-Envelope"));
    }
    xmlNodePtr body = nullptr;
    // Only the first soapenv Body counts; a Header or foreign element before it is skipped.
    for (xmlNodePtr c : xml::children(env)) {
        if (xml::hasName(c, "Body") && xml::inNamespace(c, kSoapEnvNs)) {
            body = c;
            break;
        }
    }
    if (body == nullptr)
        throw DecodeError(QStringLiteral("Ungültige Nachricht: SOAP-Body fehlt"));
    return SoapEnvelope(std::move(doc), body);
}

xmlNodePtr SoapEnvelope::header() const {
    for (xmlNodePtr c : xml::children(envelope())) {
        if (xml::hasName(c, "Header") && xml::inNamespace(c, kSoapEnvNs))
            return c;
    }
    return nullptr;
}

xmlNodePtr SoapEnvelope::ensureHeader() {
    if (xmlNodePtr h = header())
        return h;
    xmlNodePtr env = envelope();
    xmlNodePtr h = xmlNewDocNode(doc(), env->ns, BAD_CAST "Header", nullptr);
    // Header goes before the current first child, so it ends up ahead of Body as SOAP requires.
    if (env->children != nullptr) {
        xmlAddPrevSibling(env->children, h);
    } else {
        xmlAddChild(env, h);
    }
    return h;
}

xmlNodePtr SoapEnvelope::content() const {
    return xml::firstChildElement(body_);
}

bool SoapEnvelope::isFault() const {
    xmlNodePtr c = content();
    return c != nullptr && xml::hasName(c, "Fault") && xml::inNamespace(c, kSoapEnvNs);
}

xmlNodePtr SoapEnvelope::addBodyElement(const char* name, const char* ns) {
    xmlNodePtr e = xmlNewChild(body_, nullptr, BAD_CAST name, nullptr);
    // The namespace is declared on the element itself without a prefix.
    xmlSetNs(e, xmlNewNs(e, BAD_CAST ns, nullptr));
    return e;
}

}  // namespace plj::ws
