/*
 * Declares the server's read operations as an X-macro list and expands it into declarations, a
 * constant operation table and the DataRetrievalPortType proxy. Each entry's tag equals the
 * operation sent, and every result is a response type. checkAmbiguousBibResults answers with
 * CheckAmbiguousBibResultsResponse, spelled with a capital C. getGlobalParametersResponse also
 * serves getCupParameters of the cup-retrieval port. Name filters are
 * std::optional<StringSearchType>, and id filters are plain ints.
 */
#pragma once

// DataRetrievalPortType: the read side of the server.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_DRS(OP)                                                                \
    OP(getAthletes, getAthletes, getAthletesResponse, (int, CompetitionID), (int, AgeClassID),   \
       (int, TeamID), (int, Bib), (std::optional<StringSearchType>, GivenName),                  \
       (std::optional<StringSearchType>, SurName), (int, DisciplinID))                           \
    OP(getAthleteInfo, getAthleteInfo, getAthleteInfoResponse, (int, AthletID),                  \
       (int, CompetitionId), (int, CustomAthleteBarcode), (int, AthleteBarcodeId))               \
    OP(getTeams, getTeams, getTeamsResponse, (int, CompetitionID), (int, AgeClassID),            \
       (std::optional<StringSearchType>, Name), (int, DisciplinID))                              \
    OP(getTeamInfo, getTeamInfo, getTeamInfoResponse, (int, TeamID), (int, CompetitionId),       \
       (int, TeamBarcodeId))                                                                     \
    OP(getAgeClasses, getAgeClasses, getAgeClassesResponse, (int, CompetitionID),                \
       (std::optional<StringSearchType>, Name))                                                  \
    OP(getAgeClassInfo, getAgeClassInfo, getAgeClassInfoResponse, (int, AgeClassID),             \
       (int, CompetitionId), (int, AgeClassBarcodeId))                                           \
    OP(getDisciplines, getDisciplines, getDisciplinesResponse, (int, CompetitionID),             \
       (std::optional<StringSearchType>, Name), (int, AgeClassID))                               \
    OP(getDisciplineInfo, getDisciplineInfo, getDisciplineInfoResponse, (int, DisciplinID),      \
       (int, CompetitionId), (int, DisciplineBarcodeId))                                         \
    OP(getResultAggregators, getResultAggregators, getResultAggregatorsResponse,                 \
       (int, CompetitionID), (std::optional<StringSearchType>, Name),                            \
       (std::optional<ResultTableType>, SupportedInput))                                         \
    OP(getResultAggregatorInfo, getResultAggregatorInfo, getResultAggregatorInfoResponse,        \
       (int, ResultAggregatorID))                                                                \
    OP(getResultTable, getResultTable, getResultTableResponse, (int, ResultProviderID))          \
    OP(getDisciplinParticipants, getDisciplinParticipants, getDisciplinParticipantsResponse,     \
       (int, DisciplinID), (int, HeatNo))                                                        \
    OP(getCompetitions, getCompetitions, getCompetitionsResponse)                                \
    OP(getUiInfo, getUiInfo, getUiInfoResponse, (QString, Key), (int, AssotiatedId))             \
    OP(getResultAggregatorTree, getResultAggregatorTree, getResultAggregatorTreeResponse,        \
       (int, DisciplinId), (int, CompetitionId))                                                 \
    OP(getUiInfos, getUiInfos, getUiInfosResponse, (std::vector<UiInfoKey>, Keys))               \
    OP(getToplevelSourceDisciplines, getToplevelSourceDisciplines,                               \
       getToplevelSourceDisciplinesResponse, (int, ResultAggregatorId))                          \
    OP(getLanguages, getLanguages, getLanguagesResponse)                                         \
    OP(getExceptionMessages, getExceptionMessages, getExceptionMessagesResponse,                 \
       (int, LanguageId))                                                                        \
    OP(getGlobalParameters, getGlobalParameters, getGlobalParametersResponse,                    \
       (int, CompetitionId))                                                                     \
    OP(getSquads, getSquads, getSquadsResponse, (int, CompetitionID), (int, AgeClassID),         \
       (int, DisciplinID))                                                                       \
    OP(getSquadDiscAssignments, getSquadDiscAssignments, getSquadDiscAssignmentsResponse,        \
       (int, DisciplinID))                                                                       \
    OP(getClubs, getClubs, getClubsResponse, (int, CompetitionID))                               \
    OP(getClubBilling, getClubBilling, getClubBillingResponse, (int, CompetitionID))             \
    OP(getBibRanking, getBibRanking, getBibRankingResponse, (int, DisciplineID), (int, Attempt)) \
    OP(checkAmbiguousBibResults, checkAmbiguousBibResults, CheckAmbiguousBibResultsResponse,     \
       (IDTypes, ResultProviderIDs))                                                             \
    OP(checkParticipantConstraints, checkParticipantConstraints,                                 \
       checkParticipantConstraintsResponse, (IDTypes, ResultProviderIDs), (int, CompetitionId))  \
    OP(getBillingPrice, getBillingPrice, getBillingPriceResponse, (int, competitionId),          \
       (PriceType, priceType))                                                                   \
    OP(getDisciplinePlaces, getDisciplinePlaces, getDisciplinePlacesResponse,                    \
       (int, CompetitionId), (int, DisciplineId), (int, SquadId))                                \
    OP(getSquadSchedule, getSquadSchedule, getSquadScheduleResponse, (int, CompetitionId),       \
       (int, SquadId))                                                                           \
    OP(getDisciplineSchedule, getDisciplineSchedule, getDisciplineScheduleResponse,              \
       (int, CompetitionId), (int, DisciplineId), (int, DisciplinePlaceMapId))                   \
    OP(getPossibleDisciplinePlaces, getPossibleDisciplinePlaces,                                 \
       getPossibleDisciplinePlacesResponse, (int, CompetitionId), (IDTypes, SquadId))            \
    OP(getAthletesWithoutValidSingleResults, getAthletesWithoutValidSingleResults,               \
       getAthletesWithoutValidSingleResultsResponse, (IDTypes, ResultProviderIDs))               \
    OP(getMissingResults, getMissingResults, getMissingResultsResponse,                          \
       (IDTypes, ResultProviderIDs), (int, CompetitionId))                                       \
    OP(checkResultPlausibility, checkResultPlausibility, checkResultPlausibilityResponse,        \
       (IDTypes, ResultProviderIDs), (int, CompetitionId))                                       \
    OP(checkResultRankingPlausibility, checkResultRankingPlausibility,                           \
       checkResultRankingPlausibilityResponse, (IDTypes, ResultProviderIDs), (int, CompetitionId))

namespace drs {
// The DataRetrieval port value that the drs declarations and table are tied to.
inline constexpr PortType kPort = PortType::DataRetrieval;
// Several lookups take more than one key at once. getAthleteInfo takes AthletID, CompetitionId,
// CustomAthleteBarcode and AthleteBarcodeId. getTeamInfo, getAgeClassInfo and getDisciplineInfo
// each take an id, a CompetitionId and a barcode id. The list only declares these and chooses none
// of them. getCompetitions and getLanguages take no parameters. The plausibility, constraint and
// missing-result checks take an IDTypes list of result providers plus CompetitionId.
// checkAmbiguousBibResults and getAthletesWithoutValidSingleResults take the list alone.
PLJ_WS_OPERATIONS_DRS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_DRS(PLJ_WS_OPERATION_INFO)};
}  // namespace drs

// Passes drs as the namespace argument so that PLJ_WS_PROXY_METHOD can form each method of this
// port.
#define PLJ_WS_PROXY_METHOD_drs(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(drs, tag, wire, R, __VA_ARGS__)
// Builds DataRetrievalPortType from the list. getUiInfos takes a std::vector<UiInfoKey>, where
// getUiInfo takes a single Key and AssotiatedId. getPossibleDisciplinePlaces takes an IDTypes list
// under the name SquadId. getBibRanking addresses a ranking by DisciplineID and Attempt, the same
// pair that shiftRanking of the data-acquisition port takes before StartRank and Offset.
PLJ_WS_PORT_PROXY(DataRetrievalPortType, drs, PLJ_WS_OPERATIONS_DRS)

}  // namespace plj::ws
