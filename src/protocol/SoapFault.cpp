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
    // The children of Fault are unqualified in SOAP 1.1.
    const QByteArray codeText = code == Code::Client ? "soapenv:Client" : "soapenv:Server";
    xmlNewTextChild(fault, nullptr, BAD_CAST "faultcode", BAD_CAST codeText.constData());
    const QByteArray text = faultString.toUtf8();
    xmlNewTextChild(fault, nullptr, BAD_CAST "faultstring", BAD_CAST text.constData());
    if (detail) {
        xmlNodePtr d = xmlNewChild(fault, nullptr, BAD_CAST "detail", nullptr);
        xmlNodePtr e = xmlNewChild(d, nullptr, BAD_CAST EPlExceptionDetail::typeInfo().xmlName(), nullptr);
        xmlSetNs(e, xmlNewNs(e, BAD_CAST kServiceNs, nullptr));
        EPlExceptionDetail::typeInfo().writeMembers(e, &*detail, WriteMode::OmitEmpty);
    }
    return env;
}

SoapFault SoapFault::read(const xmlNode* fault) {
    SoapFault f;
    if (const xmlNode* code = xml::findChild(fault, "faultcode")) {
        f.code = xml::text(code).trimmed().endsWith(QLatin1String("Client")) ? Code::Client : Code::Server;
    }
    if (const xmlNode* s = xml::findChild(fault, "faultstring")) f.faultString = xml::text(s);
    if (const xmlNode* d = xml::findChild(fault, "detail")) {
        if (const xmlNode* e = xml::findChild(d, EPlExceptionDetail::typeInfo().xmlName())) {
            EPlExceptionDetail detail;
            codec::read(e, detail);
            f.detail = std::move(detail);
        }
    }
    return f;
}

void SoapFault::raise() const {
    if (detail) throw PljFault(faultString, *detail);
    throw SoapError(faultString);
}

}  // namespace plj::ws
