#pragma once

// ProgrammInfoWebService: the server version and its verdict on the client version.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_PIS(OP)                                                          \
    OP(getBackendVersion, getBackendVersion, getBackendVersionResponse1)                   \
    OP(getCompatibilityInformation, getCompatibilityInformation, CompatibilityInformation, \
       (std::optional<GenericPljVersion>, FrontendVersion))

namespace pis {
inline constexpr PortType kPort = PortType::ProgrammInfo;
PLJ_WS_OPERATIONS_PIS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_PIS(PLJ_WS_OPERATION_INFO)};
}  // namespace pis

#define PLJ_WS_PROXY_METHOD_pis(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(pis, tag, wire, R, __VA_ARGS__)
PLJ_WS_PORT_PROXY_CLASS(ProgrammInfoWebService, pis, PLJ_WS_OPERATIONS_PIS)

// Always with a plain transport of its own.
inline std::shared_ptr<ProgrammInfoWebService> GetProgrammInfoWebService(bool useWsdl,
                                                                         const QString& address) {
    return makeProxy<ProgrammInfoWebService>(useWsdl, address, nullptr);
}

}  // namespace plj::ws
