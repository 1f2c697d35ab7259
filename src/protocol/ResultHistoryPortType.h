#pragma once

// ResultHistoryPortType: the history of result cells, the station names of the sessions and
// the undo of one change. A service of our own beside the others, under its own namespace.

#include "protocol/ServiceProxy.h"
#include "protocol/types/ResultHistoryTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
// A cell is named by the participant, or by the bib when the discipline's results are held by
// bibs. Times are ISO 8601 (UTC); an empty bound is open.
#define PLJ_WS_OPERATIONS_RHS(OP)                                                             \
    OP(getCellHistory, getCellHistory, ResultChangeTypes, (int, disciplineId),                \
       (int, participantId), (int, bib), (int, attempt))                                      \
    OP(getParticipantHistory, getParticipantHistory, ResultChangeTypes, (int, participantId)) \
    OP(getDisciplineHistory, getDisciplineHistory, ResultChangeTypes, (int, competitionId),   \
       (int, disciplineId), (QString, from), (QString, to), (int, limit))                     \
    OP(undoResultChange, undoResultChange, undoResultChangeResponse, (int, changeId))         \
    OP(setStationName, setStationName, void, (QString, stationName))

// Our own service has no name in the enumeration of the protocol's port types; its value follows
// theirs, and its endpoint, port name and namespace are in portTypeInfo's table.
inline constexpr PortType kResultHistoryPort = PortType(10);

namespace rhs {
inline constexpr PortType kPort = kResultHistoryPort;
PLJ_WS_OPERATIONS_RHS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_RHS(PLJ_WS_OPERATION_INFO)};
}  // namespace rhs

#define PLJ_WS_PROXY_METHOD_rhs(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(rhs, tag, wire, R, __VA_ARGS__)
PLJ_WS_PORT_PROXY(ResultHistoryPortType, rhs, PLJ_WS_OPERATIONS_RHS)

}  // namespace plj::ws
