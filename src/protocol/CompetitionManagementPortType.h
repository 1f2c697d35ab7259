/*
 * Declares the competition-management operations once as an X-macro list and expands it three
 * times: into operation declarations, into a constant table of operation descriptions and into the
 * methods of the CompetitionManagementPortType proxy. Each entry gives a C++ tag, the operation
 * name sent, the result type (void for none) and the parameters in declaration order. Info
 * parameters are std::optional, while ints, bools and list types such as IDTypes or
 * GlobalParametersInfoTypes are passed as they are. Adding or changing an operation therefore
 * means editing only the list; the three expansions follow it.
 */
#pragma once

// CompetitionManagementPortType: the structure of events: events, age classes, disciplines, places,
// schedule items, aggregators, global parameters, user-interface information; removals of
// participants; event import and export; server transactions.

#include "protocol/ServiceProxy.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {

// OP(tag, operation, result, (parameter type, parameter name)...), in declaration order.
#define PLJ_WS_OPERATIONS_CMS(OP)                                                                  \
    OP(createDisciplin, createDisciplin, createDisciplinResponse,                                  \
       (std::optional<DisciplinInfoType>, DisciplinInfo), (int, CompetitionID))                    \
    OP(assignResultAggregator, assignResultAggregator, assignResultAggregatorResponse,             \
       (std::optional<ResultAggregatorInstanceInfoType>, ResultAggregator))                        \
    OP(removeResultAggregator, removeResultAggregator, void, (int, ResultAggregatorID),            \
       (bool, forceRemove))                                                                        \
    OP(removeDisciplin, removeDisciplin, void, (int, DisciplinID), (bool, forceRemove),            \
       (bool, forceRemoveScheduleItems))                                                           \
    OP(createAgeClass, createAgeClass, createAgeClassResponse,                                     \
       (std::optional<AgeClassInfoType>, AgeClassInfo), (int, CompetitionID))                      \
    OP(removeAgeClass, removeAgeClass, void, (int, AgeClassID))                                    \
    OP(removeAthlete, removeAthlete, void, (int, AthleteID), (bool, forceRemove))                  \
    OP(removeTeam, removeTeam, void, (int, TeamID), (bool, forceRemove))                           \
    OP(createCompetition, createCompetition, createCompetitionResponse,                            \
       (std::optional<CompetitionInfoType>, CompetitionInfo))                                      \
    OP(removeCompetition, removeCompetition, void, (int, CompetitionID))                           \
    OP(modifyDisciplin, modifyDisciplin, modifyDisciplinResponse, (int, DisciplinId),              \
       (std::optional<DisciplinInfoType>, DisciplinInfo), (bool, forceModify),                     \
       (bool, forceAgeClass), (bool, forceReassignResults), (bool, forceRemoveAssignedResults),    \
       (bool, forceChangeResultType))                                                              \
    OP(modifyAgeClass, modifyAgeClass, void, (int, AgeClassID),                                    \
       (std::optional<AgeClassInfoType>, AgeClassInfo))                                            \
    OP(modifyCompetition, modifyCompetition, void, (int, CompetitionID),                           \
       (std::optional<CompetitionInfoType>, CompetitionInfo))                                      \
    OP(setUiInfo, setUiInfo, void, (QString, Key), (QString, Value), (int, AssotiatedId),          \
       (bool, ValueAsId))                                                                          \
    OP(modifyAssignedResultAggregator, modifyAssignedResultAggregator,                             \
       modifyAssignedResultAggregatorResponse, (int, AggregatorId),                                \
       (std::optional<ResultAggregatorInstanceInfoType>, aggregatorInfo))                          \
    OP(connectProviderToResultAggregator, connectProviderToResultAggregator,                       \
       connectProviderToResultAggregatorResponse, (int, AggregatorId), (int, ProviderId))          \
    OP(disconnectProviderFromResultAggregator, disconnectProviderFromResultAggregator, void,       \
       (int, AggregatorId), (int, ProviderId))                                                     \
    OP(setGlobalParameter, setGlobalParameter, void, (int, CompetitionId),                         \
       (GlobalParametersInfoTypes, Parameters))                                                    \
    OP(removeGlobalParameter, removeGlobalParameter, void, (int, CompetitionId), (QString, Key),   \
       (bool, forceUsedParameter))                                                                 \
    OP(beginTransaction, beginTransaction, void, (bool, readonly))                                 \
    OP(commitTransaction, commitTransaction, void)                                                 \
    OP(rollbackTransaction, rollbackTransaction, void)                                             \
    OP(exportCompetition, exportCompetition, exportCompetitionResponse, (int, CompetitionID),      \
       (bool, AsTemplate))                                                                         \
    OP(importCompetition, importCompetition, importCompetitionResponse,                            \
       (QString, CompetitionName), (QDate, CompetitionDate), (QString, XmlStream))                 \
    OP(importCompetitionShort, importCompetition, importCompetitionResponse, (QString, XmlStream)) \
    OP(removeSquad, removeSquad, void, (int, squadID), (bool, forceRemove),                        \
       (bool, forceRemoveScheduleItem))                                                            \
    OP(removeClub, removeClub, void, (int, ClubID), (bool, ForceRemoveAthlete),                    \
       (bool, ForceRemoveBilling))                                                                 \
    OP(importParticipants, importParticipants, void, (int, competitionId),                         \
       (ParticipantsImportStreamFormatType, importStreamFormat), (QString, importStream))          \
    OP(setBillingPrice, setBillingPrice, void, (int, competitionId),                               \
       (double, BillingPricePerAthlete))                                                           \
    OP(createDisciplinePlace, createDisciplinePlace, createDisciplinePlaceResponse,                \
       (std::optional<DisciplinePlaceInfoDataType>, DisciplinePlaceInfo),                          \
       (IDTypes, AssociatedDisciplines), (int, CompetitionId))                                     \
    OP(modifyDisciplinePlace, modifyDisciplinePlace, void, (int, DisciplinePlaceId),               \
       (std::optional<DisciplinePlaceInfoDataType>, DisciplinePlaceInfo),                          \
       (IDTypes, AssociatedDisciplines), (bool, forceRemoveScheduleItems))                         \
    OP(removeDisciplinePlace, removeDisciplinePlace, void, (int, DisciplinePlaceId),               \
       (bool, ForceRemoveScheduleItem))                                                            \
    OP(setScheduleItem, setScheduleItem, ScheduleItemType,                                         \
       (std::optional<ScheduleItemInfoDataType>, ScheduleItemInfo), (int, SquadId),                \
       (int, DisciplinePlaceMapId))                                                                \
    OP(removeScheduleItem, removeScheduleItem, void, (int, ScheduleItemId))

namespace cms {
// Ties the cms namespace to the CompetitionManagement port. The cup, data-acquisition and
// data-retrieval headers each define their own kPort in their own namespace the same way.
inline constexpr PortType kPort = PortType::CompetitionManagement;
// Expands every entry, the alias included, through PLJ_WS_DECLARE_OPERATION. The table on the next
// line expands the same list inside braces with no separators between entries, so each
// PLJ_WS_OPERATION_INFO expansion must supply its own comma, and entries keep the list's order.
// Being inline constexpr, the table is one compile-time constant however many files include this
// header.
PLJ_WS_OPERATIONS_CMS(PLJ_WS_DECLARE_OPERATION)
inline constexpr OperationInfo kOperations[] = {PLJ_WS_OPERATIONS_CMS(PLJ_WS_OPERATION_INFO)};
}  // namespace cms

// Binds cms as the first argument of PLJ_WS_PROXY_METHOD. Each list entry carries only tag,
// operation, result and parameters, so the namespace has to come from here; the macro's name ends
// in the namespace, so each port header defines its own.
#define PLJ_WS_PROXY_METHOD_cms(tag, wire, R, ...) \
    PLJ_WS_PROXY_METHOD(cms, tag, wire, R, __VA_ARGS__)
// Builds the proxy from the list. Tag and operation are equal everywhere except
// importCompetitionShort, which sends importCompetition with only XmlStream, leaving out
// CompetitionName and CompetitionDate, and shares importCompetitionResponse. Operations with void
// results, such as removeAthlete or beginTransaction, commitTransaction and rollbackTransaction,
// carry no result. setScheduleItem returns ScheduleItemType itself. Every other result is a
// response type named after the operation sent.
PLJ_WS_PORT_PROXY(CompetitionManagementPortType, cms, PLJ_WS_OPERATIONS_CMS)

}  // namespace plj::ws
