/*
 * Declares the cup-changing operations as an X-macro list and expands it into declarations, a
 * constant operation table and the CupSetupPortType proxy. Each entry's tag equals the operation
 * it sends. Only two operations return something: createCup yields CupType itself and
 * addCustomColumn yields addCustomColumnResponse. Every other result is void.
 */
#pragma once

// CupSetupPortType: changing cups.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_CSS(OP)                                                                \
    OP(createCup, createCup, CupType, (std::optional<CupInfoDataType>, CupInfo))                 \
    OP(modifyCup, modifyCup, void, (int, CupID), (std::optional<CupInfoDataType>, CupInfo))      \
    OP(removeCup, removeCup, void, (int, CupID))                                                 \
    OP(assignCompetitions, assignCompetitions, void, (int, CupID), (IDTypes, NewCompetitionIDs)) \
    OP(removeCompetitions, removeCompetitions, void, (int, CupID), (IDTypes, CompetitionIDs),    \
       (bool, forceRemoveAggregators))                                                           \
    OP(assignCompItemToCupMaster, assignCompItemToCupMaster, void, (CupItemType, ItemType),      \
       (IDTypes, CompItemID), (int, CupItemID))                                                  \
    OP(removeCompItemFromCupMaster, removeCompItemFromCupMaster, void, (CupItemType, ItemType),  \
       (int, CupID), (IDTypes, ItemID))                                                          \
    OP(markAllCompleted, markAllCompleted, void, (CupItemType, ItemType), (int, CupID))          \
    OP(modifyCupAgeClass, modifyCupAgeClass, void, (int, CupAgeClassID),                         \
       (std::optional<AgeClassInfoType>, CupAgeClassInfo),                                       \
       (CustomInformationsDataTypes, CustomInformations))                                        \
    OP(modifyCupTeam, modifyCupTeam, void, (int, CupTeamID),                                     \
       (std::optional<TeamInfoDataType>, CupTeamInfo),                                           \
       (CustomInformationsDataTypes, CustomInformations))                                        \
    OP(modifyCupAthlete, modifyCupAthlete, void, (int, CupAthleteID),                            \
       (std::optional<AthleteInfoDataType>, CupAthleteInfo),                                     \
       (CustomInformationsDataTypes, CustomInformations))                                        \
    OP(addCustomColumn, addCustomColumn, addCustomColumnResponse, (int, CupID),                  \
       (std::optional<CustomColumnInfoType>, ColumnInfo))                                        \
    OP(removeCustomColumn, removeCustomColumn, void, (int, ColumnID), (bool, forceRemove))       \
    OP(modifyCustomColumn, modifyCustomColumn, void, (int, ColumnID),                            \
       (std::optional<CustomColumnInfoDataType>, ColumnInfo))                                    \
    OP(promoteToCupAggregator, promoteToCupAggregator, void, (int, AggregatorID), (int, CupID),  \
       (bool, resolveParameters))                                                                \
    OP(demoteCupAggregator, demoteCupAggregator, void, (int, AggregatorID))                      \
    OP(markCompletionState, markCompletionState, void, (IDTypes, CupItemId), (bool, Completed))  \
    OP(flipCupAthleteNames, flipCupAthleteNames, void, (IDTypes, cupAthleteIds))                 \
    OP(setCupParameter, setCupParameter, void, (int, CupId),                                     \
       (GlobalParametersInfoTypes, Parameters))                                                  \
    OP(removeCupParameter, removeCupParameter, void, (int, CupId), (QString, Key),               \
       (bool, forceUsedParameter))

namespace css {
// The CupSetup port value for the css declarations and table. The cup-reading operations live
// under crs with their own port value.
inline constexpr PortType kPort = PortType::CupSetup;
// assignCompItemToCupMaster, removeCompItemFromCupMaster and markAllCompleted take a CupItemType
// beside their ids. modifyCupAgeClass, modifyCupTeam and modifyCupAthlete each take one id,
// optional info and a CustomInformationsDataTypes list. The table on the next line expands the
// list again in the same order, with each PLJ_WS_OPERATION_INFO expansion bringing its own
// separator.
PLJ_WS_OPERATIONS_CSS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_CSS(PLJ_WS_OPERATION_INFO)};
}  // namespace css

// Gives PLJ_WS_PROXY_METHOD css as its first argument, so that the list entries, which name no
// namespace, become methods of this port's proxy.
#define PLJ_WS_PROXY_METHOD_css(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(css, tag, wire, R, __VA_ARGS__)
// Builds CupSetupPortType from the list. Parameters that are std::optional, such as CupInfo or
// ColumnInfo, may be passed empty, while ints, bools and list types like IDTypes always carry a
// value.
PLJ_WS_PORT_PROXY(CupSetupPortType, css, PLJ_WS_OPERATIONS_CSS)

}  // namespace plj::ws
