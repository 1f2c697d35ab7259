/*
 * Lists the six UI store operations once and expands that list into the declarations and the
 * kOperations table of namespace uis and into the UiStorePortType proxy, so all three are built
 * from one list. Four operations return void. storeAggregatorCollection and notifySessionClient
 * return response messages. The collection parameter of storeAggregatorCollection and
 * modifyAggregatorCollection is a std::optional AggregatorCollectionInfoType, so a call may pass
 * no collection at all.
 */
#pragma once

// UiStorePortType: aggregator collections and browser-session notifications.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_UIS(OP)                                                                 \
    OP(storeAggregatorCollection, storeAggregatorCollection, storeAggregatorCollectionResponse,   \
       (int, competitionId), (int, cupId),                                                        \
       (std::optional<AggregatorCollectionInfoType>, aggregatorCollection))                       \
    OP(modifyAggregatorCollection, modifyAggregatorCollection, void, (int, Id),                   \
       (std::optional<AggregatorCollectionInfoType>, AggregatorCollection))                       \
    OP(removeAggregatorCollection, removeAggregatorCollection, void, (int, id))                   \
    OP(modifyAggregatorCollectionSortOrder, modifyAggregatorCollectionSortOrder, void, (int, Id), \
       (IDTypes, IdOrder))                                                                        \
    OP(saveSessionInformation, saveSessionInformation, void, (QString, sessionId),                \
       (SessionInformationsTypes, sessionInformations))                                           \
    OP(notifySessionClient, notifySessionClient, notifySessionClientResponse,                     \
       (QString, sessionId), (clientType, client), (QString, abstractTarget),                     \
       (QString, contextId))

namespace uis {
inline constexpr PortType kPort = PortType::UiStore;
// Parameter names go into the macros exactly as spelt in the list, including the capitalised Id,
// AggregatorCollection and IdOrder. Renaming one therefore changes what is generated from it.
PLJ_WS_OPERATIONS_UIS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_UIS(PLJ_WS_OPERATION_INFO)};
}  // namespace uis

// This helper's name ends in uis, the same name that is passed to PLJ_WS_PORT_PROXY below. It
// always passes uis as the first argument of PLJ_WS_PROXY_METHOD.
#define PLJ_WS_PROXY_METHOD_uis(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(uis, tag, wire, R, __VA_ARGS__)
PLJ_WS_PORT_PROXY(UiStorePortType, uis, PLJ_WS_OPERATIONS_UIS)

}  // namespace plj::ws
