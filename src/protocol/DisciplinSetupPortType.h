/*
 * Declares the disciplin-setup port's four operations once, in PLJ_WS_OPERATIONS_DSS, and expands
 * that table three times: into one operation tag struct per entry in namespace dss, into the
 * dss::kOperations name table, and through PLJ_WS_PORT_PROXY into the DisciplinSetupPortType
 * proxy. Editing an entry changes all three together, and the parameter order of an entry is the
 * order of the request's child elements.
 */
#pragma once

// DisciplinSetupPortType: participants in heats and positions, list locks.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_DSS(OP)                                                                  \
    OP(assignAthleteToHeat, assignAthleteToHeat, void, (int, AthleteOrTeamID), (int, DisciplinID), \
       (int, HeatNo), (bool, forceRemoveAssignedResults))                                          \
    OP(setPosition, setPosition, setPositionResponse, (int, DisciplinID),                          \
       (PosAssignmentsTypes, Assignments), (bool, forceRemoveAssignedResults))                     \
    OP(assignSquadsToDisc, assignSquadsToDisc, void, (AssignmentType, Assignment),                 \
       (int, DisciplinID), (IDTypes, SquadIDs), (bool, forceAgeClass),                             \
       (bool, forceRemoveAssignedResults))                                                         \
    OP(setParticipantListLock, setParticipantListLock, void, (int, disciplinID), (LockType, lock))

namespace dss {
// Both expansion macros below read kPort unqualified, so it must be declared inside dss before
// them.
inline constexpr PortType kPort = PortType::DisciplinSetup;
PLJ_WS_OPERATIONS_DSS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_DSS(PLJ_WS_OPERATION_INFO)};
}  // namespace dss

#define PLJ_WS_PROXY_METHOD_dss(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(dss, tag, wire, R, __VA_ARGS__)
PLJ_WS_PORT_PROXY(DisciplinSetupPortType, dss, PLJ_WS_OPERATIONS_DSS)

}  // namespace plj::ws
