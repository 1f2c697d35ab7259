#pragma once

// ToolingPortType: the PDF merge tool.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_TOS(OP) \
    OP(mergePDF, mergePDF, mergePDFResponse, (pagesBase64Types, pagesBase64))

namespace tos {
inline constexpr PortType kPort = PortType::Tooling;
PLJ_WS_OPERATIONS_TOS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_TOS(PLJ_WS_OPERATION_INFO)};
}  // namespace tos

#define PLJ_WS_PROXY_METHOD_tos(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(tos, tag, wire, R, __VA_ARGS__)
PLJ_WS_PORT_PROXY(ToolingPortType, tos, PLJ_WS_OPERATIONS_TOS)

}  // namespace plj::ws
