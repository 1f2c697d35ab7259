#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

#include <libxml/tree.h>

namespace plj::ws {

// An owned libxml2 document. Parsing is hardened for data from the network: no network
// access, no entity substitution, no DTD loading, and a document type declaration is refused.
class XmlDocument {
public:
    XmlDocument();
    explicit XmlDocument(xmlDocPtr doc);

    // Parses UTF-8 XML. Throws SoapError with a readable message when the text is not
    // well-formed or carries a document type declaration.
    static XmlDocument parse(QByteArrayView xml);

    xmlDocPtr get() const { return doc_.get(); }
    xmlNodePtr root() const;
    void setRoot(xmlNodePtr node);

    // The document as UTF-8 text with an XML declaration.
    QByteArray toBytes() const;

    // libxml2 wants one initialisation on the main thread before threads use it.
    static void initLibrary();

private:
    struct Deleter {
        void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
    };
    std::unique_ptr<xmlDoc, Deleter> doc_;
};

}  // namespace plj::ws
