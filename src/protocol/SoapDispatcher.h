#pragma once

#include <QByteArray>
#include <QHash>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "protocol/Operation.h"
#include "protocol/ServerCall.h"

namespace plj::ws {

// The server side of the operation tables: finds the operation of a request envelope,
// decodes its parameters, calls the registered handler and encodes its result or fault.
// Every operation of the ten port types is known; one without a handler answers fault 201.
class SoapDispatcher {
public:
    // A request that names a known operation of the port type.
    struct Request {
        SoapEnvelope envelope;
        const xmlNode* operation = nullptr;
        const OperationInfo* info = nullptr;
    };

    static constexpr int kNotAvailableId = 201;

    SoapDispatcher();

    // Registers the handler of operation Op: Result handler(ServerCall&, const Args&...).
    // Handlers raise PljFault for application faults; any other exception becomes a fault
    // with its message. The two forms of an overloaded operation share one handler (register
    // the longer form and tell them apart with ServerCall::hasParameter); registering an
    // operation twice is a programming error.
    template <class Op, class F>
    void on(F handler) {
        const QByteArray k = key(Op::port, Op::name);
        if (handlers_.contains(k))
            throw std::logic_error(std::string("handler registered twice: ") + Op::name);
        handlers_[k] = [handler = std::move(handler)](ServerCall& call) {
            const typename Op::Args args = decodeRequest<Op>(call.request().content());
            if constexpr (std::is_void_v<typename Op::Result>) {
                std::apply([&](const auto&... a) { handler(call, a...); }, args);
                return encodeResponse<Op>();
            } else {
                const typename Op::Result result =
                    std::apply([&](const auto&... a) { return handler(call, a...); }, args);
                return encodeResponse<Op>(result);
            }
        };
    }

    bool hasHandler(PortType port, const char* operation) const;

    // Reads a request body. On failure (malformed XML, not an envelope, an operation the port
    // type does not have) returns the fault to answer with.
    std::variant<Request, SoapFault> parse(PortType port, QByteArrayView body) const;

    // Runs the request's handler; the answer is its response or a fault envelope.
    SoapEnvelope invoke(const Request& request, ServerCall& call) const;

    // parse + invoke without a host context.
    SoapEnvelope dispatch(PortType port, QByteArrayView body) const;

private:
    using Handler = std::function<SoapEnvelope(ServerCall&)>;
    static QByteArray key(PortType port, const char* operation);

    QHash<QByteArray, const OperationInfo*> operations_;
    QHash<QByteArray, Handler> handlers_;
};

}  // namespace plj::ws
