/*
 * Builds a proxy's endpoint and transport; an empty address takes the port type's fallback
 * address.
 */
#include "protocol/ServiceProxy.h"

#include "protocol/CurlTransport.h"

namespace plj::ws {

ServiceProxy::ServiceProxy(PortType port, const QString& address, HttpTransport* transport)
    : address_(address.isEmpty() ? QString::fromLatin1(portTypeInfo(port).fallbackAddress)
                                 : address),
      transport_(transport) {
    // Without a caller's transport, the proxy owns a CurlTransport in Explicit write mode.
    if (transport_ == nullptr) {
        ownTransport_ = std::make_unique<CurlTransport>(WriteMode::Explicit);
        transport_ = ownTransport_.get();
    }
}

ServiceProxy::~ServiceProxy() = default;

}  // namespace plj::ws
