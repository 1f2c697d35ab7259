#include "protocol/SoapFault.h"

#include "protocol/PljFault.h"
#include "protocol/ValueCodec.h"
#include "protocol/WsNamespaces.h"
#include "protocol/XmlNodes.h"

namespace plj::ws {

SoapEnvelope SoapFault::toEnvelope() const {
    SoapEnvelope env = SoapEnvelope::create();
    xmlNodePtr body = env.body();
    xmlNodePtr fault = xmlNewChild(body, body->ns, BAD_CAST "Fault", nullptr);
    // The children of Fault are unqualified in SOAP 1.1 (xmlNewChild would inherit soapenv).
    auto unqualified = [&](xmlNodePtr parent, const char* name, const QByteArray& text) {
        xmlNodePtr e = xmlNewDocNode(env.doc(), nullptr, BAD_CAST name, nullptr);
        if (!text.isEmpty())
            xmlNodeAddContent(e, BAD_CAST text.constData());
        return xmlAddChild(parent, e);
    };
    unqualified(fault, "faultcode", code == Code::Client ? "soapenv:Client" : "soapenv:Server");
    unqualified(fault, "faultstring", xml::contentText(faultString));
    if (detail) {
        xmlNodePtr d = unqualified(fault, "detail", {});
        xmlNodePtr e = unqualified(d, EPlExceptionDetail::typeInfo().xmlName(), {});
        xmlSetNs(e, xmlNewNs(e, BAD_CAST kServiceNs, nullptr));
        EPlExceptionDetail::typeInfo().writeMembers(e, &*detail, WriteMode::OmitEmpty);
    }
    return env;
}

SoapFault SoapFault::read(const xmlNode* fault) {
    SoapFault f;
    if (const xmlNode* code = xml::findChild(fault, "faultcode")) {
        f.code = xml::text(code).trimmed().endsWith(QLatin1String("Client")) ? Code::Client
                                                                             : Code::Server;
    }
    if (const xmlNode* s = xml::findChild(fault, "faultstring"))
        f.faultString = xml::text(s);
    if (const xmlNode* d = xml::findChild(fault, "detail")) {
        if (const xmlNode* e = xml::findChild(d, EPlExceptionDetail::typeInfo().xmlName())) {
            // A detail that does not decode is dropped rather than raised as a decode error:
            // the answer is still this fault, and its text is what the user has to see.
            EPlExceptionDetail detail;
            try {
                codec::read(e, detail);
                f.detail = std::move(detail);
            } catch (const DecodeError&) {
            }
        }
    }
    return f;
}

void SoapFault::raise() const {
    if (detail)
        throw PljFault(faultString, *detail);
    throw SoapError(faultString);
}

}  // namespace plj::ws
