/*
 * Plain structs mirror the cup messages and are layered by inheritance: CupInfoDataType holds the
 * editable fields, CupInfoType adds the assigned competitions, and CupType adds CupID. Custom
 * columns follow the same Data, Info, full-type chain. CupTypes.cpp repeats each struct's members
 * in this order in its field table and gives each one's element name, base type and array style,
 * Wrapped or Inline.
 */
#pragma once

// Message types of cups: cup data, custom columns, cup items and finishers.
// Members in wire order, base type first; nullable objects are std::optional.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/TypeInfo.h"
#include "protocol/types/EnumTypes.h"
#include "protocol/types/ResultTypes.h"

namespace plj::ws {

struct CupInfoDataType {
    QString Name;
    int MinTeamParticipations = 0;
    int MinAthleteParticipations = 0;
    PLJ_WS_MESSAGE(CupInfoDataType)
};

struct CupInfoType : CupInfoDataType {
    std::vector<CompetitionType> AssignedCompetitions;
    PLJ_WS_MESSAGE(CupInfoType)
};

// CupTypes.cpp registers this struct with the Inline array style, as it does CupInfoType, while
// CupInfoDataType uses Wrapped.
struct CupType : CupInfoType {
    int CupID = 0;
    PLJ_WS_MESSAGE(CupType)
};
using getCupsResponse = std::vector<CupType>;

struct getCupResponse {
    std::optional<CupType> cup;
    PLJ_WS_MESSAGE(getCupResponse)
};

struct CustomColumnInfoDataType {
    QString Name;
    int OrderIndex = 0;
    PLJ_WS_MESSAGE(CustomColumnInfoDataType)
};

struct CustomColumnInfoType : CustomColumnInfoDataType {
    // Value-initialized, so it starts as AgeClass, the first CupItemType value, until decoding or
    // code sets it.
    CupItemType ItemType{};
    PLJ_WS_MESSAGE(CustomColumnInfoType)
};

struct CustomColumnType : CustomColumnInfoType {
    int ID = 0;
    PLJ_WS_MESSAGE(CustomColumnType)
};
using getCustomCupColumnsResponse = std::vector<CustomColumnType>;

struct addCustomColumnResponse {
    std::optional<CustomColumnType> CustomColumn;
    PLJ_WS_MESSAGE(addCustomColumnResponse)
};

// This struct embeds the whole optional column, while CustomInformationsDataType below refers to a
// column only by ColumnID.
struct CustomInformationType {
    std::optional<CustomColumnType> Column;
    QString Value;
    PLJ_WS_MESSAGE(CustomInformationType)
};
using CustomInformationTypes = std::vector<CustomInformationType>;

struct CustomInformationsDataType {
    int ColumnID = 0;
    QString Value;
    PLJ_WS_MESSAGE(CustomInformationsDataType)
};
using CustomInformationsDataTypes = std::vector<CustomInformationsDataType>;

struct CompetitionAgeClassType {
    std::optional<AgeClassType> AgeClass;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(CompetitionAgeClassType)
};
using CompetitionAgeClassTypes = std::vector<CompetitionAgeClassType>;

struct CompetitionTeamType {
    std::optional<TeamType> Team;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(CompetitionTeamType)
};
using CompetitionTeamTypes = std::vector<CompetitionTeamType>;

struct CompetitionAthleteType {
    std::optional<AthleteType> Athlete;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(CompetitionAthleteType)
};
using CompetitionAthleteTypes = std::vector<CompetitionAthleteType>;

struct CupAgeClassType : AgeClassType {
    std::vector<CustomInformationType> CustomInformations;
    std::vector<CompetitionAgeClassType> AssignedAgeClasses;
    PLJ_WS_MESSAGE(CupAgeClassType)
};
using CupAgeClassTypes = std::vector<CupAgeClassType>;

// Unlike CupAgeClassType and CupAthleteType, which inherit AgeClassType and AthleteType, this
// struct has no base and declares TeamID and Name itself, so a CupTeamType cannot be passed where
// a TeamType is expected.
struct CupTeamType {
    int TeamID = 0;
    QString Name;
    std::vector<CustomInformationType> CustomInformations;
    std::vector<CompetitionTeamType> AssignedTeams;
    PLJ_WS_MESSAGE(CupTeamType)
};
using CupTeamTypes = std::vector<CupTeamType>;

struct CupAthleteType : AthleteType {
    std::vector<CustomInformationType> CustomInformations;
    std::vector<CompetitionAthleteType> AssignedAthletes;
    PLJ_WS_MESSAGE(CupAthleteType)
};
using CupAthleteTypes = std::vector<CupAthleteType>;

// Completed and pending items arrive as two separate vectors, each of which may be empty; the team
// and athlete responses below use the same split.
struct getCupAgeClassesResponse {
    std::vector<CupAgeClassType> CompletedCupAgeClasses;
    std::vector<CupAgeClassType> PendingCupAgeClasses;
    PLJ_WS_MESSAGE(getCupAgeClassesResponse)
};

struct getCupTeamsResponse {
    std::vector<CupTeamType> CompletedCupTeams;
    std::vector<CupTeamType> PendingCupTeams;
    PLJ_WS_MESSAGE(getCupTeamsResponse)
};

struct getCupAthletesResponse {
    std::vector<CupAthleteType> CompletedCupAthletes;
    std::vector<CupAthleteType> PendingCupAthletes;
    PLJ_WS_MESSAGE(getCupAthletesResponse)
};

struct FinisherType {
    std::optional<CupAthleteType> Athlete;
    std::vector<CupTeamType> Teams;
    PLJ_WS_MESSAGE(FinisherType)
};
using FinisherTypes = std::vector<FinisherType>;

struct getFinisherTeamsResponse {
    std::vector<CupTeamType> Teams;
    bool PendingAgeClasses = false;
    bool PendingTeams = false;
    PLJ_WS_MESSAGE(getFinisherTeamsResponse)
};

// All three flags default to false and keep that value unless decoding or code sets them.
struct getFinisherAthletesResponse {
    std::vector<FinisherType> Finisher;
    bool PendingAgeClasses = false;
    bool PendingTeams = false;
    bool PendingAthletes = false;
    PLJ_WS_MESSAGE(getFinisherAthletesResponse)
};

}  // namespace plj::ws
