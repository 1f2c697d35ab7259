/*
 * Finds the port type from the last path segment of a proxy URL and hands the SOAP body straight
 * to SoapEndpoint::handle, returning its status and body as the transport's reply. No access check
 * is passed to handle here.
 */
#include "server/http/InProcessTransport.h"

#include "protocol/SoapError.h"
#include "server/http/SoapEndpoint.h"

namespace plj::server {

InProcessTransport::InProcessTransport(const SoapEndpoint& endpoint)
    : HttpTransport(plj::ws::WriteMode::OmitEmpty), endpoint_(endpoint) {}

plj::ws::HttpTransport::Reply InProcessTransport::post(const QString& url,
                                                       const QByteArray& soapAction,
                                                       const QByteArray& body) {
    // The address ends in "<Service>/" as every proxy address does.
    QString service = url;
    if (service.endsWith(QLatin1Char('/')))
        service.chop(1);
    // For example, "…/services/X/" loses its slash and keeps "X". With no slash at all,
    // lastIndexOf gives -1 and the whole string is kept.
    service = service.mid(service.lastIndexOf(QLatin1Char('/')) + 1);
    const plj::ws::PortTypeInfo* port = plj::ws::portTypeByService(service.toUtf8());
    // An unknown service throws SoapError instead of answering 404, since there is no HTTP peer to
    // send a status to.
    if (port == nullptr)
        throw plj::ws::SoapError(QStringLiteral("Unbekannter Dienst: ") + service);
    const SoapEndpoint::Answer answer = endpoint_.handle(port->port, body, soapAction.constData());
    return Reply{answer.status, answer.body};
}

}  // namespace plj::server
