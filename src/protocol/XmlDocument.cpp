#include "protocol/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <mutex>

#include "protocol/SoapError.h"

namespace plj::ws {

void XmlDocument::initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

XmlDocument::XmlDocument() {
    initLibrary();
    doc_.reset(xmlNewDoc(BAD_CAST "1.0"));
}

XmlDocument::XmlDocument(xmlDocPtr doc) : doc_(doc) {}

XmlDocument XmlDocument::parse(QByteArrayView xml) {
    initLibrary();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) {
        throw SoapError(QStringLiteral("XML-Parser konnte nicht angelegt werden"));
    }
    // A document type declaration is where entities are declared: stop right there.
    bool sawDoctype = false;
    ctxt->_private = &sawDoctype;
    ctxt->sax->internalSubset = [](void* c, const xmlChar*, const xmlChar*, const xmlChar*) {
        auto* parser = static_cast<xmlParserCtxtPtr>(c);
        *static_cast<bool*>(parser->_private) = true;
        xmlStopParser(parser);
    };
    // NONET: never fetch; no NOENT (entities stay unexpanded); no DTDLOAD/DTDVALID.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, xml.data(), int(xml.size()), nullptr, "UTF-8", options);
    QString error;
    if (doc == nullptr) {
        const xmlError* err = xmlCtxtGetLastError(ctxt);
        error = err != nullptr && err->message != nullptr
                    ? QString::fromUtf8(err->message).trimmed()
                    : QStringLiteral("unbekannter Fehler");
    }
    xmlFreeParserCtxt(ctxt);
    if (sawDoctype) {
        xmlFreeDoc(doc);
        throw SoapError(
            QStringLiteral("Ungültiges XML: Dokumenttyp-Deklarationen sind nicht erlaubt"));
    }
    if (doc == nullptr) {
        throw SoapError(QStringLiteral("Ungültiges XML: %1").arg(error));
    }
    XmlDocument result(doc);
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
        throw SoapError(
            QStringLiteral("Ungültiges XML: Dokumenttyp-Deklarationen sind nicht erlaubt"));
    }
    return result;
}

xmlNodePtr XmlDocument::root() const {
    return xmlDocGetRootElement(doc_.get());
}

void XmlDocument::setRoot(xmlNodePtr node) {
    xmlDocSetRootElement(doc_.get(), node);
}

QByteArray XmlDocument::toBytes() const {
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc_.get(), &mem, &size, "UTF-8");
    QByteArray out(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return out;
}

}  // namespace plj::ws
