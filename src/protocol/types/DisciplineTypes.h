/*
 * Plain structs mirror the discipline messages: the discipline definition and its result table,
 * heat participant lists with versions, position changes, squads, discipline places and schedule
 * items. Editable data sit in Data or Info types, and a derived type adds the ID, as in
 * DisciplinInfoType to DisciplinType or DisciplinePlaceInfoDataType through
 * DisciplinePlaceInfoType to DisciplinePlaceType. Containers nest by value, so a schedule item
 * carries full copies of its squad and discipline place.
 */
#pragma once

// Message types of disciplines, heats and positions, squads, discipline places and the schedule.
// Members in wire order, base type first; nullable objects are std::optional.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/TypeInfo.h"
#include "protocol/types/EnumTypes.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::ws {

struct ResultTableType {
    bool Team = false;
    int ResultsPerRow = 0;
    QString ResultUnitPattern;
    PLJ_WS_MESSAGE(ResultTableType)
};

struct DisciplinInfoType {
    QString Name;
    // Written with {}, so ResultAssignment starts as byAthleteOrTeam and SquadAssignment as
    // teamDistributed, the first values of their enums.
    ResultAssignmentType ResultAssignment{};
    // Qualified with ws:: because the member reuses the name ResultTableType; unqualified, the
    // name would mean the type here but the member in the completed struct, which C++ rejects.
    std::optional<ws::ResultTableType> ResultTableType;
    int AgeClassID = 0;
    SquadAssignmentType SquadAssignment{};
    int maxParticipantsPerHeat = 0;
    // IntegerConstraints carries maxValue before minValue, according to its field table in
    // ParticipantTypes.cpp.
    std::optional<IntegerConstraints> resultPerRowConstraint;
    PLJ_WS_MESSAGE(DisciplinInfoType)
};

// Adds DisciplinID, Barcode, CompetitionID and FullName after the seven inherited fields; its
// field table registers it as Inline, while DisciplinInfoType is Wrapped.
struct DisciplinType : DisciplinInfoType {
    int DisciplinID = 0;
    int Barcode = 0;
    int CompetitionID = 0;
    QString FullName;
    PLJ_WS_MESSAGE(DisciplinType)
};
using DisciplinTypes = std::vector<DisciplinType>;
using AssociatedDisciplineTypes =  // XML type "AssociatedDisciplines"
    std::vector<DisciplinType>;
using getDisciplinesResponse = std::vector<DisciplinType>;
using getToplevelSourceDisciplinesResponse = std::vector<DisciplinType>;

struct createDisciplinResponse {
    std::optional<DisciplinType> Disciplin;
    PLJ_WS_MESSAGE(createDisciplinResponse)
};

struct getDisciplineInfoResponse {
    std::optional<DisciplinType> Disciplin;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(getDisciplineInfoResponse)
};

// Athlete and Team are separate optionals, and either may be absent; Version belongs to this entry
// alone, apart from the list-wide ListVersion in getDisciplinParticipantsResponse.
struct VersionedParticipantsType {
    int Version = 0;
    std::optional<AthleteType> Athlete;
    std::optional<TeamWithAthletesType> Team;
    PLJ_WS_MESSAGE(VersionedParticipantsType)
};
using VersionedParticipantsTypes = std::vector<VersionedParticipantsType>;

struct HeatParticipantsType {
    int HeatNo = 0;
    std::vector<VersionedParticipantsType> VersionedParticipants;
    PLJ_WS_MESSAGE(HeatParticipantsType)
};
using HeatParticipantsTypes = std::vector<HeatParticipantsType>;

struct getDisciplinParticipantsResponse {
    std::vector<HeatParticipantsType> HeatList;
    // Value-initialized to LOCKED, the first LockType value, so a freshly built response reads as
    // locked until decoding sets this field.
    LockType ParticipantsListLocked{};
    int maxParticipantsPerHeat = 0;
    int ListVersion = 0;
    PLJ_WS_MESSAGE(getDisciplinParticipantsResponse)
};

struct PosAssignmentsType {
    int AthleteOrTeamID = 0;
    int NewPosAthleteOrTeamID = 0;
    int PositionIndex = 0;
    PLJ_WS_MESSAGE(PosAssignmentsType)
};
using PosAssignmentsTypes = std::vector<PosAssignmentsType>;

struct setPositionResponse {
    bool MovedOtherAthletes = false;
    PLJ_WS_MESSAGE(setPositionResponse)
};

// Inherits OrderIndex and CustomName from SquadInfoDataType (field table in ParticipantTypes.cpp),
// so a SquadType is laid out as OrderIndex, CustomName, AgeClass, AssignedTeams, SquadID.
struct SquadInfoType : SquadInfoDataType {
    std::optional<AgeClassType> AgeClass;
    std::vector<TeamType> AssignedTeams;
    PLJ_WS_MESSAGE(SquadInfoType)
};

struct SquadType : SquadInfoType {
    int SquadID = 0;
    PLJ_WS_MESSAGE(SquadType)
};
using SquadTypes = std::vector<SquadType>;
using getSquadDiscAssignmentsResponse = std::vector<SquadType>;

struct DuplicateSquadCustomNamesType {
    std::optional<SquadType> Squad1;
    std::optional<SquadType> Squad2;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(DuplicateSquadCustomNamesType)
};
using DuplicateSquadCustomNamesTypes = std::vector<DuplicateSquadCustomNamesType>;

struct getSquadsResponse {
    std::vector<SquadType> Squads;
    std::vector<DuplicateSquadCustomNamesType> DuplicateSquadCustomNames;
    PLJ_WS_MESSAGE(getSquadsResponse)
};

struct addSquadResponse {
    std::optional<SquadType> Squad;
    PLJ_WS_MESSAGE(addSquadResponse)
};

struct DisciplinePlaceInfoDataType {
    QString Name;
    QString Comment;
    PLJ_WS_MESSAGE(DisciplinePlaceInfoDataType)
};

struct DisciplinePlaceInfoType : DisciplinePlaceInfoDataType {
    std::vector<DisciplinType> AssociatedDisciplines;
    PLJ_WS_MESSAGE(DisciplinePlaceInfoType)
};

struct DisciplinePlaceType : DisciplinePlaceInfoType {
    int DisciplinePlaceId = 0;
    PLJ_WS_MESSAGE(DisciplinePlaceType)
};
using getDisciplinePlacesResponse = std::vector<DisciplinePlaceType>;

struct createDisciplinePlaceResponse {
    std::optional<DisciplinePlaceType> DisciplinePlace;
    PLJ_WS_MESSAGE(createDisciplinePlaceResponse)
};

// Its field table registers this struct under the element name PlacesOfDisciplineType, which
// differs from the struct name, so look for that spelling in the wire format.
struct PlaceOfDisciplineType {
    int Id = 0;
    std::optional<DisciplinType> Discipline;
    std::optional<DisciplinePlaceType> Place;
    PLJ_WS_MESSAGE(PlaceOfDisciplineType)
};
using PlaceOfDisciplineTypes = std::vector<PlaceOfDisciplineType>;

struct ScheduleItemInfoDataType {
    // A default-constructed QTime is null, so Time stays null until it is decoded or set.
    QTime Time;
    PLJ_WS_MESSAGE(ScheduleItemInfoDataType)
};

struct ScheduleItemInfoType : ScheduleItemInfoDataType {
    std::optional<SquadType> Squad;
    std::optional<PlaceOfDisciplineType> DisciplinePlace;
    PLJ_WS_MESSAGE(ScheduleItemInfoType)
};

struct ScheduleItemType : ScheduleItemInfoType {
    int ScheduleItemId = 0;
    PLJ_WS_MESSAGE(ScheduleItemType)
};
using ScheduleItemTypes = std::vector<ScheduleItemType>;

struct SquadScheduleItemType {
    std::optional<SquadType> Squad;
    std::vector<ScheduleItemType> ScheduleItems;
    PLJ_WS_MESSAGE(SquadScheduleItemType)
};
using getSquadScheduleResponse = std::vector<SquadScheduleItemType>;

struct DisciplineScheduleItemType {
    std::optional<DisciplinePlaceType> DisciplinePlace;
    std::vector<ScheduleItemType> ScheduleItems;
    PLJ_WS_MESSAGE(DisciplineScheduleItemType)
};
using getDisciplineScheduleResponse = std::vector<DisciplineScheduleItemType>;

// Disciplines that have places appear as PlaceOfDisciplineType entries; those without appear as
// bare DisciplinType values in the second vector.
struct SquadDisciplinePlaceType {
    std::optional<SquadType> Squad;
    std::vector<PlaceOfDisciplineType> DisciplinePlaces;
    std::vector<DisciplinType> DisciplinesWithoutPlaces;
    PLJ_WS_MESSAGE(SquadDisciplinePlaceType)
};
using getPossibleDisciplinePlacesResponse = std::vector<SquadDisciplinePlaceType>;

}  // namespace plj::ws
