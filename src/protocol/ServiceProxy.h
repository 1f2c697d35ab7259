#pragma once

#include <QString>
#include <memory>

#include "protocol/HttpTransport.h"
#include "protocol/Operation.h"

namespace plj::ws {

// Base of the proxies of the ten port types: one endpoint address and one transport.
// A proxy is used by one thread only; every call site makes a fresh one.
class ServiceProxy {
public:
    // With no transport the proxy makes a plain transport of its own and owns it; a transport
    // passed in is not owned. An empty address falls back to the port type's default.
    ServiceProxy(PortType port, const QString& address, HttpTransport* transport);
    virtual ~ServiceProxy();
    ServiceProxy(const ServiceProxy&) = delete;
    ServiceProxy& operator=(const ServiceProxy&) = delete;

    const QString& address() const { return address_; }
    HttpTransport& transport() const { return *transport_; }

protected:
    template <class Op, class... A>
    typename Op::Result call(const A&... args) {
        SoapEnvelope request = encodeRequest<Op>(transport_->writeMode(), args...);
        const SoapEnvelope response =
            transport_->exchange(address_, soapAction(Op::port, Op::name), request);
        return decodeResponse<Op>(response);
    }

private:
    QString address_;
    std::unique_ptr<HttpTransport> ownTransport_;
    HttpTransport* transport_;
};

// The factory behind GetCompetitionManagementPortType and its siblings. The first argument
// (read a service description first) is accepted for the callers' sake; proxies are always
// bound directly to the address.
template <class Proxy>
std::shared_ptr<Proxy> makeProxy(bool /*useWsdl*/, const QString& address,
                                 HttpTransport* transport) {
    return std::make_shared<Proxy>(address, transport);
}

}  // namespace plj::ws

// The proxy class of a port type over its operation table, and its factory
// Get<Class>(useWsdl, address, transport).
#define PLJ_WS_PORT_PROXY_CLASS(Class, ns, Operations)                     \
    class Class : public ::plj::ws::ServiceProxy {                         \
    public:                                                                \
        Class(const QString& address, ::plj::ws::HttpTransport* transport) \
            : ServiceProxy(ns::kPort, address, transport) {}               \
        Operations(PLJ_WS_PROXY_METHOD_##ns)                               \
    };
#define PLJ_WS_PORT_PROXY(Class, ns, Operations)                                              \
    PLJ_WS_PORT_PROXY_CLASS(Class, ns, Operations)                                            \
    inline std::shared_ptr<Class> Get##Class(bool useWsdl, const QString& address,            \
                                             ::plj::ws::HttpTransport* transport = nullptr) { \
        return ::plj::ws::makeProxy<Class>(useWsdl, address, transport);                      \
    }
