/*
 * Declares the cup-reading operations as an X-macro list and expands it, like the other port
 * headers, into declarations, a constant operation table and the CupRetrievalPortType proxy. Every
 * entry is a read keyed by plain ints; getCustomCupColumns also takes a CupItemType.
 */
#pragma once

// CupRetrievalPortType: reading cups.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_CRS(OP)                                                               \
    OP(getCups, getCups, getCupsResponse, (int, CompetitionID))                                 \
    OP(getCupAgeClasses, getCupAgeClasses, getCupAgeClassesResponse, (int, CupID))              \
    OP(getCupTeams, getCupTeams, getCupTeamsResponse, (int, CupID), (int, AgeClassID))          \
    OP(getCupAthletes, getCupAthletes, getCupAthletesResponse, (int, CupID), (int, AgeClassID), \
       (int, TeamID))                                                                           \
    OP(getFinisherTeams, getFinisherTeams, getFinisherTeamsResponse, (int, CupID))              \
    OP(getFinisherAthletes, getFinisherAthletes, getFinisherAthletesResponse, (int, CupID))     \
    OP(getCupAggregators, getCupAggregators, getCupAggregatorsResponse, (int, CupID))           \
    OP(getCustomCupColumns, getCustomCupColumns, getCustomCupColumnsResponse, (int, CupID),     \
       (CupItemType, CupItemTyp))                                                               \
    OP(getCup, getCup, getCupResponse, (int, CupID))                                            \
    OP(getCupParameters, getCupParameters, getGlobalParametersResponse, (int, CupId))

namespace crs {
inline constexpr PortType kPort = PortType::CupRetrieval;
// All tags here equal their operation names. getCupParameters returns getGlobalParametersResponse,
// the same result type that getGlobalParameters of the data-retrieval port uses, so both are read
// through one type.
PLJ_WS_OPERATIONS_CRS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_CRS(PLJ_WS_OPERATION_INFO)};
}  // namespace crs

// Fixes crs as the namespace argument for this port's proxy methods.
#define PLJ_WS_PROXY_METHOD_crs(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(crs, tag, wire, R, __VA_ARGS__)
PLJ_WS_PORT_PROXY(CupRetrievalPortType, crs, PLJ_WS_OPERATIONS_CRS)

}  // namespace plj::ws
