#include "protocol/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <memory>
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

namespace {

struct ParserDeleter {
    void operator()(xmlParserCtxtPtr ctxt) const { xmlFreeParserCtxt(ctxt); }
};
using Parser = std::unique_ptr<xmlParserCtxt, ParserDeleter>;

// Names a parser keeps in its dictionary across documents; past this a new parser starts, so
// that the names of many (or hostile) documents do not pile up.
constexpr std::size_t kMaxDictionaryBytes = 1024 * 1024;

// One parser per thread, used again for the next document: making one (its dictionary, SAX
// handler and stacks) cost about as much as reading a small SOAP message.
Parser& keptParser() {
    static thread_local Parser kept;
    return kept;
}

Parser takeParser() {
    Parser parser = std::move(keptParser());
    if (parser && xmlDictGetUsage(parser->dict) > kMaxDictionaryBytes)
        parser.reset();
    if (parser)
        return parser;
    parser.reset(xmlNewParserCtxt());
    if (!parser)
        throw SoapError(QStringLiteral("XML-Parser konnte nicht angelegt werden"));
    // A document type declaration is where entities are declared: stop right there.
    parser->sax->internalSubset = [](void* c, const xmlChar*, const xmlChar*, const xmlChar*) {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(c);
        *static_cast<bool*>(ctxt->_private) = true;
        xmlStopParser(ctxt);
    };
    return parser;
}

}  // namespace

XmlDocument XmlDocument::parse(QByteArrayView xml) {
    initLibrary();
    Parser parser = takeParser();
    xmlParserCtxtPtr ctxt = parser.get();
    bool sawDoctype = false;
    ctxt->_private = &sawDoctype;
    xmlCtxtResetLastError(ctxt);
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
    ctxt->_private = nullptr;
    // Only a parser that read its document to the end is used again: whatever state a
    // failure or a stop leaves goes with it.
    if (doc != nullptr && !sawDoctype)
        keptParser() = std::move(parser);
    parser.reset();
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
