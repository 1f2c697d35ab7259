/*
 * Plain data structs for single results, result tables, bib rankings and the reports of the
 * ambiguous-bib, participant-constraint, missing-result and ranking checks. ResultType holds one
 * value, and AssignedResultType extends it with the athlete, teams, attempt and result ID it
 * belongs to. A result table pairs a table type with a list of those. Check reports nest whole
 * discipline, competition, athlete, team and squad objects by value, so each report item stands on
 * its own.
 */
#pragma once

// Message types of results and result tables, bib ranks, and the participant and result checks.
// Members in wire order, base type first; nullable objects are std::optional.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/AnyMessage.h"
#include "protocol/TypeInfo.h"
#include "protocol/types/DisciplineTypes.h"
#include "protocol/types/EnumTypes.h"

namespace plj::ws {

// Type_ is written under the element name Type, as the field table's PLJ_WS_FIELD_AS shows.
// DistanceInMeter and TimeInSeconds are both always present, and each defaults to 0.
struct ResultType {
    ResultValueType Type_{};
    double DistanceInMeter = 0;
    double TimeInSeconds = 0;
    ResultInfo Info{};
    int Rank = 0;
    QString InfoString;
    PLJ_WS_MESSAGE(ResultType)
};

// TeamId is a list, so one result may be assigned to several teams or to none.
struct AssignedResultType : ResultType {
    int AthleteId = 0;
    std::vector<int> TeamId;
    int Attempt = 0;
    int ResultID = 0;
    PLJ_WS_MESSAGE(AssignedResultType)
};
using AssignedResultTypes = std::vector<AssignedResultType>;

// The type is written qualified because the member reuses its name. After this line,
// ResultTableType inside the struct means the member.
struct getResultTableResponse {
    std::optional<ws::ResultTableType> ResultTableType;
    std::vector<AssignedResultType> Results;
    PLJ_WS_MESSAGE(getResultTableResponse)
};

struct setResultResponse {
    int AthleteTeamIDret = 0;
    bool NotAParticipantWarning = false;
    int ResultID = 0;
    PLJ_WS_MESSAGE(setResultResponse)
};

struct BibRankType {
    int Rank = 0;
    int AssignedBib = 0;
    PLJ_WS_MESSAGE(BibRankType)
};
using getBibRankingResponse = std::vector<BibRankType>;

struct AmbiguousBibResultType {
    int Bib = 0;
    std::optional<ResultType> Result;
    PLJ_WS_MESSAGE(AmbiguousBibResultType)
};
using AmbiguousBibResultTypes = std::vector<AmbiguousBibResultType>;

struct AmbiguousResultType {
    std::optional<DisciplinType> Discipline;
    int Attempt = 0;
    std::optional<CompetitionType> Competition;
    std::optional<AthleteType> Athlete;
    std::optional<TeamType> Team;
    std::vector<AmbiguousBibResultType> AmbiguousBibResults;
    PLJ_WS_MESSAGE(AmbiguousResultType)
};
using CheckAmbiguousBibResultsResponse = std::vector<AmbiguousResultType>;

// The four flags are independent, so one participant can fail several constraints at once.
struct FailedParticipantConstraintType {
    bool InvalidNoOfMembers = false;
    bool MixedGendersViolation = false;
    bool MaxMaleViolation = false;
    bool MaxFemaleViolation = false;
    PLJ_WS_MESSAGE(FailedParticipantConstraintType)
};

struct FailedObjectType {
    std::optional<AthleteType> Athlete;
    std::optional<TeamType> Team;
    PLJ_WS_MESSAGE(FailedObjectType)
};

struct InvalidParticipantType {
    std::optional<FailedParticipantConstraintType> FailedConstraints;
    std::optional<FailedObjectType> FailedObject;
    PLJ_WS_MESSAGE(InvalidParticipantType)
};
using checkParticipantConstraintsResponse = std::vector<InvalidParticipantType>;

// The member ResultType has type ws::ResultInfo, not the struct ResultType. From here on, the bare
// name inside this struct means this member.
struct InvalidResultsType {
    ws::ResultInfo ResultType{};
    std::vector<DisciplinType> Disciplines;
    PLJ_WS_MESSAGE(InvalidResultsType)
};
using InvalidResultsTypes = std::vector<InvalidResultsType>;

struct AthleteWithoutValidResultType {
    std::optional<AthleteType> Athlete;
    std::vector<InvalidResultsType> InvalidResults;
    PLJ_WS_MESSAGE(AthleteWithoutValidResultType)
};
using getAthletesWithoutValidSingleResultsResponse = std::vector<AthleteWithoutValidResultType>;

struct ParticipantGroupType {
    std::optional<SquadType> Squad;
    std::vector<TeamType> Teams;
    std::vector<AthleteType> Athletes;
    int FirstMissingAttempt = 0;
    PLJ_WS_MESSAGE(ParticipantGroupType)
};

struct MissingResultType {
    std::optional<DisciplinType> Discipline;
    int HeatNo = 0;
    std::optional<ParticipantGroupType> ParticipantGroup;
    PLJ_WS_MESSAGE(MissingResultType)
};
using getMissingResultsResponse = std::vector<MissingResultType>;

struct ParticipantRankType {
    int Rank = 0;
    std::optional<AthleteType> Athlete;
    std::optional<TeamType> Team;
    PLJ_WS_MESSAGE(ParticipantRankType)
};

// Before and After are each optional, so either side of a report can be left out.
struct MissingRankType {
    std::optional<ParticipantRankType> Before;
    std::optional<ParticipantRankType> After;
    PLJ_WS_MESSAGE(MissingRankType)
};

struct RankingIssueType {
    std::optional<DisciplinType> Discipline;
    std::optional<MissingRankType> MissingRank;
    int Attempt = 0;
    PLJ_WS_MESSAGE(RankingIssueType)
};
using checkResultRankingPlausibilityResponse = std::vector<RankingIssueType>;

// Items of any message type, each naming its type in an xsi:type attribute.
using checkResultPlausibilityResponse = std::vector<AnyMessage>;

}  // namespace plj::ws
