/*
 * Declares the data-acquisition operations (participants, clubs, squads, bibs and results) as an
 * X-macro list and expands it into declarations, a constant operation table and the
 * DataAquisitionPortType proxy. Tags equal operation names except setResultShort, which also sends
 * setResult. setResult, the add operations and allocateBlancAthleteBarcode answer with response
 * types. The modify operations, setBibToAthlete, shiftRanking and flipAthleteNames return void.
 */
#pragma once

// DataAquisitionPortType: participants, bibs and results.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_DAS(OP)                                                                 \
    OP(setResult, setResult, setResultResponse, (int, DisciplinID), (int, AthleteBib),            \
       (bool, removeAmbiguousResults), (std::optional<LaneHeatType>, LaneHeat), (int, AthleteId), \
       (int, TeamId), (std::optional<ResultType>, DiscResult), (int, Attempt))                    \
    OP(setResultShort, setResult, setResultResponse, (int, DisciplinID), (int, AthleteBib),       \
       (std::optional<LaneHeatType>, LaneHeat), (int, AthleteId), (int, TeamId),                  \
       (std::optional<ResultType>, DiscResult), (int, Attempt))                                   \
    OP(addAthlete, addAthlete, addAthleteResponse,                                                \
       (std::optional<AthleteInfoDataType>, AthleteInfo), (int, TeamId), (int, CompetitionID),    \
       (bool, AllowReassignBibs), (int, ClubID))                                                  \
    OP(addTeam, addTeam, addTeamResponse, (std::optional<TeamInfoDataType>, TeamInfo),            \
       (int, AgeClassID), (int, BillingClubID))                                                   \
    OP(modifyAthlete, modifyAthlete, void, (int, AthleteID),                                      \
       (std::optional<AthleteInfoDataType>, AthleteInfo), (bool, RemoveTeam), (int, TeamID),      \
       (bool, AllowReassignBibs), (bool, ForceRemoveBibs), (bool, ForceAmbiguousBibs),            \
       (bool, ForceAmbiguousBibTeam), (bool, forceRemoveAssignedResults), (bool, RemoveClub),     \
       (int, ClubID))                                                                             \
    OP(modifyTeam, modifyTeam, void, (int, TeamID), (std::optional<TeamInfoDataType>, TeamInfo),  \
       (int, ageClassID), (bool, forceAgeClass), (bool, RemoveBillingClub), (int, BillingClubID)) \
    OP(addSquad, addSquad, addSquadResponse, (int, CompetitionID),                                \
       (std::optional<SquadInfoDataType>, SquadInfo), (int, AgeClassID),                          \
       (IDTypes, AssignedTeamIDs), (bool, forceTeamReassignment),                                 \
       (bool, forceRemoveAssignedResults))                                                        \
    OP(modifySquad, modifySquad, void, (int, SquadID),                                            \
       (std::optional<SquadInfoDataType>, SquadInfo), (int, AgeClassID),                          \
       (IDTypes, AssignedTeamIDs), (bool, forceTeamReassignment), (bool, forceAgeClassDisc),      \
       (bool, forceAgeClassTeam), (bool, forceOrderIndex), (bool, forceRemoveAssignedResults))    \
    OP(addClub, addClub, addClubResponse, (int, CompetitionID),                                   \
       (std::optional<ClubInfoDataType>, ClubInfo))                                               \
    OP(modifyClub, modifyClub, void, (int, ClubID), (std::optional<ClubInfoDataType>, ClubInfo))  \
    OP(setBibToAthlete, setBibToAthlete, void, (int, AthleteID), (int, Bib),                      \
       (bool, forceOverride), (bool, forceReassignment), (bool, forceResultRemove))               \
    OP(shiftRanking, shiftRanking, void, (int, DisciplineID), (int, Attempt), (int, StartRank),   \
       (int, Offset))                                                                             \
    OP(allocateBlancAthleteBarcode, allocateBlancAthleteBarcode,                                  \
       allocateBlancAthleteBarcodeResponse, (int, CompetitionID), (int, Count))                   \
    OP(flipAthleteNames, flipAthleteNames, void, (IDTypes, athleteIds))

namespace das {
// The DataAquisition port value for the das declarations and table.
inline constexpr PortType kPort = PortType::DataAquisition;
// setResultShort is setResult with removeAmbiguousResults left out. The other parameters keep
// their order (DisciplinID, AthleteBib, LaneHeat, AthleteId, TeamId, DiscResult, Attempt), and
// both entries share setResultResponse. The many bool parameters of modifyAthlete, modifySquad and
// setBibToAthlete are positional, so a call must pass them in exactly the listed order; swapping
// two of them still compiles.
PLJ_WS_OPERATIONS_DAS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_DAS(PLJ_WS_OPERATION_INFO)};
}  // namespace das

// Supplies das as the namespace argument that PLJ_WS_PROXY_METHOD needs for each entry of this
// list.
#define PLJ_WS_PROXY_METHOD_das(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(das, tag, wire, R, __VA_ARGS__)
// Builds DataAquisitionPortType through the das proxy-method macro above. Info parameters such as
// AthleteInfo, TeamInfo, SquadInfo and ClubInfo are std::optional, while references such as
// TeamId, ClubID or AgeClassID are plain ints and AssignedTeamIDs is an IDTypes list.
PLJ_WS_PORT_PROXY(DataAquisitionPortType, das, PLJ_WS_OPERATIONS_DAS)

}  // namespace plj::ws
