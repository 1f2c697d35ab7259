/*
 * Lists the three UI retrieval operations once and expands that list into the declarations and the
 * kOperations table of namespace uir and into the UiRetrievalPortType proxy. Because all three are
 * built from the same list, they stay in step, and the table keeps the list's order. To add or
 * change an operation, edit only the list.
 */
#pragma once

// UiRetrievalPortType: aggregator collections and browser-session information.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_UIR(OP)                                                         \
    OP(getAggregatorCollection, getAggregatorCollection, getAggregatorCollectionResponse, \
       (int, competitionId), (int, cupId))                                                \
    OP(getAllCollections, getAllCollections, getAllCollectionsResponse)                   \
    OP(getSessionInformation, getSessionInformation, getSessionInformationResponse,       \
       (QString, sessionId), (TKeys, keys), (bool, removeItems))

namespace uir {
inline constexpr PortType kPort = PortType::UiRetrieval;
PLJ_WS_OPERATIONS_UIR(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_UIR(PLJ_WS_OPERATION_INFO)};
}  // namespace uir

// This helper's name ends in uir, the same name that is passed to PLJ_WS_PORT_PROXY below. It
// always passes uir as the first argument of PLJ_WS_PROXY_METHOD.
#define PLJ_WS_PROXY_METHOD_uir(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(uir, tag, wire, R, __VA_ARGS__)
PLJ_WS_PORT_PROXY(UiRetrievalPortType, uir, PLJ_WS_OPERATIONS_UIR)

}  // namespace plj::ws
