/*
 * Routes a SOAP request body for a port type to its handler. The constructor indexes every
 * operation table under a port:name key. parse turns the body into an envelope plus its operation
 * entry, or into a Client fault. invoke runs the handler registered under the same key and turns
 * each caught exception into a fault envelope. dispatch chains the two.
 */
#include "protocol/SoapDispatcher.h"

#include <exception>

#include "protocol/AllPortTypes.h"
#include "protocol/PljFault.h"
#include "protocol/ResultHistoryPortType.h"

namespace plj::ws {
namespace {

// Client faults carry detail ID 0 with no parameters.
SoapFault clientFault(const QString& text) {
    return SoapFault{SoapFault::Code::Client, text, EPlExceptionDetail{0, {}}};
}

}  // namespace

// A port whose value is 3 and "mergePDF" give "3:mergePDF"; the number keeps same-named operations
// of different port types apart.
QByteArray SoapDispatcher::key(PortType port, const char* operation) {
    return QByteArray::number(int(port)) + ':' + operation;
}

SoapDispatcher::SoapDispatcher() {
    auto add = [this](const auto& table) {
        for (const OperationInfo& op : table)
            operations_.insert(key(op.port, op.name), &op);
    };
    add(cms::kOperations);
    add(dss::kOperations);
    add(drs::kOperations);
    add(das::kOperations);
    add(uis::kOperations);
    add(uir::kOperations);
    add(tos::kOperations);
    add(pis::kOperations);
    add(crs::kOperations);
    add(css::kOperations);
    add(rhs::kOperations);
}

bool SoapDispatcher::hasHandler(PortType port, const char* operation) const {
    return handlers_.contains(key(port, operation));
}

std::variant<SoapDispatcher::Request, SoapFault> SoapDispatcher::parse(PortType port,
                                                                       QByteArrayView body) const {
    std::optional<SoapEnvelope> envelope;
    try {
        // A SoapError from parsing (malformed XML, no Envelope or Body) is answered as a Client
        // fault with its message.
        envelope.emplace(SoapEnvelope::parse(body));
    } catch (const SoapError& e) {
        return clientFault(e.message());
    }
    const xmlNode* op = envelope->content();
    if (op == nullptr)
        return clientFault(QStringLiteral("Ungültige Anfrage: der SOAP-Body ist leer"));
    // Only the local name is looked up, so the operation element's namespace is not checked.
    const QByteArray name = xml::localName(op).toByteArray();
    const OperationInfo* info = operations_.value(key(port, name.constData()), nullptr);
    if (info == nullptr) {
        // The echoed name is cut to 80 bytes so an oversized element name cannot bloat the fault
        // text.
        return clientFault(QStringLiteral("Unbekannte Operation \"%1\" für %2")
                               .arg(QString::fromUtf8(name.left(80)),
                                    QLatin1String(portTypeInfo(port).serviceName)));
    }
    return Request{std::move(*envelope), op, info};
}

SoapEnvelope SoapDispatcher::invoke(const Request& request, ServerCall& call) const {
    const auto handler = handlers_.constFind(key(request.info->port, request.info->name));
    // A known operation without a handler answers a Server fault with ID 201 and the operation
    // name as its parameter.
    if (handler == handlers_.constEnd()) {
        const QString name = QLatin1String(request.info->name);
        return SoapFault{SoapFault::Code::Server,
                         QStringLiteral("Operation nicht verfügbar: %1").arg(name),
                         EPlExceptionDetail{kNotAvailableId, {name}}}
            .toEnvelope();
    }
    // DecodeError must be caught before its base SoapError. Parameters are decoded inside the
    // handler wrapper, so bad values become Client faults. PljFault keeps its application detail,
    // and other errors become Server faults with detail ID 0.
    try {
        return (*handler)(call);
    } catch (const PljFault& f) {
        return SoapFault{SoapFault::Code::Server, f.message(), f.detail()}.toEnvelope();
    } catch (const DecodeError& e) {
        return clientFault(e.message()).toEnvelope();
    } catch (const SoapError& e) {
        return SoapFault{SoapFault::Code::Server, e.message(), EPlExceptionDetail{0, {}}}
            .toEnvelope();
    } catch (const std::exception& e) {
        return SoapFault{SoapFault::Code::Server, QString::fromUtf8(e.what()),
                         EPlExceptionDetail{0, {}}}
            .toEnvelope();
    }
}

SoapEnvelope SoapDispatcher::dispatch(PortType port, QByteArrayView body) const {
    auto parsed = parse(port, body);
    if (auto* fault = std::get_if<SoapFault>(&parsed))
        return fault->toEnvelope();
    const Request& request = std::get<Request>(parsed);
    // call refers to request's envelope, which lives in parsed until invoke returns.
    ServerCall call(request.envelope, request.operation);
    return invoke(request, call);
}

}  // namespace plj::ws
