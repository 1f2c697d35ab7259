#pragma once

#include "protocol/HttpTransport.h"

namespace plj::server {

class SoapEndpoint;

// Runs a proxy's SOAP request through the server's own endpoint without a network round trip:
// the browser calls reach the services exactly as a client's request would.
class InProcessTransport : public plj::ws::HttpTransport {
public:
    explicit InProcessTransport(const SoapEndpoint& endpoint);

protected:
    Reply post(const QString& url, const QByteArray& soapAction, const QByteArray& body) override;

private:
    const SoapEndpoint& endpoint_;
};

}  // namespace plj::server
