#include "protocol/types/ResultTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::ws {

// Field tables: element names, base types and array styles of the wire format.
PLJ_WS_TYPE_GROUP(ResultTypes)

PLJ_WS_DEFINE(ResultType, void, "ResultType", Wrapped, PLJ_WS_FIELD_AS(Type_, "Type"),
              PLJ_WS_FIELD(DistanceInMeter), PLJ_WS_FIELD(TimeInSeconds), PLJ_WS_FIELD(Info),
              PLJ_WS_FIELD(Rank), PLJ_WS_FIELD(InfoString))
PLJ_WS_DEFINE(AssignedResultType, ResultType, "AssignedResultType", Wrapped,
              PLJ_WS_FIELD(AthleteId), PLJ_WS_FIELD(TeamId), PLJ_WS_FIELD(Attempt),
              PLJ_WS_FIELD(ResultID))
PLJ_WS_DEFINE(getResultTableResponse, void, "getResultTableResponse", Inline,
              PLJ_WS_FIELD(ResultTableType), PLJ_WS_FIELD(Results))
PLJ_WS_DEFINE(setResultResponse, void, "setResultResponse", Wrapped, PLJ_WS_FIELD(AthleteTeamIDret),
              PLJ_WS_FIELD(NotAParticipantWarning), PLJ_WS_FIELD(ResultID))
PLJ_WS_DEFINE(BibRankType, void, "BibRankType", Wrapped, PLJ_WS_FIELD(Rank),
              PLJ_WS_FIELD(AssignedBib))
PLJ_WS_DEFINE(AmbiguousBibResultType, void, "AmbiguousBibResultType", Inline, PLJ_WS_FIELD(Bib),
              PLJ_WS_FIELD(Result))
PLJ_WS_DEFINE(AmbiguousResultType, void, "AmbiguousResultType", Inline, PLJ_WS_FIELD(Discipline),
              PLJ_WS_FIELD(Attempt), PLJ_WS_FIELD(Competition), PLJ_WS_FIELD(Athlete),
              PLJ_WS_FIELD(Team), PLJ_WS_FIELD(AmbiguousBibResults))
PLJ_WS_DEFINE(FailedParticipantConstraintType, void, "FailedParticipantConstraintType", Wrapped,
              PLJ_WS_FIELD(InvalidNoOfMembers), PLJ_WS_FIELD(MixedGendersViolation),
              PLJ_WS_FIELD(MaxMaleViolation), PLJ_WS_FIELD(MaxFemaleViolation))
PLJ_WS_DEFINE(FailedObjectType, void, "FailedObjectType", Wrapped, PLJ_WS_FIELD(Athlete),
              PLJ_WS_FIELD(Team))
PLJ_WS_DEFINE(InvalidParticipantType, void, "InvalidParticipantType", Wrapped,
              PLJ_WS_FIELD(FailedConstraints), PLJ_WS_FIELD(FailedObject))
PLJ_WS_DEFINE(InvalidResultsType, void, "InvalidResultsType", Inline, PLJ_WS_FIELD(ResultType),
              PLJ_WS_FIELD(Disciplines))
PLJ_WS_DEFINE(AthleteWithoutValidResultType, void, "AthleteWithoutValidResultType", Inline,
              PLJ_WS_FIELD(Athlete), PLJ_WS_FIELD(InvalidResults))
PLJ_WS_DEFINE(ParticipantGroupType, void, "ParticipantGroupType", Inline, PLJ_WS_FIELD(Squad),
              PLJ_WS_FIELD(Teams), PLJ_WS_FIELD(Athletes), PLJ_WS_FIELD(FirstMissingAttempt))
PLJ_WS_DEFINE(MissingResultType, void, "MissingResultType", Wrapped, PLJ_WS_FIELD(Discipline),
              PLJ_WS_FIELD(HeatNo), PLJ_WS_FIELD(ParticipantGroup))
PLJ_WS_DEFINE(ParticipantRankType, void, "ParticipantRankType", Wrapped, PLJ_WS_FIELD(Rank),
              PLJ_WS_FIELD(Athlete), PLJ_WS_FIELD(Team))
PLJ_WS_DEFINE(MissingRankType, void, "MissingRankType", Wrapped, PLJ_WS_FIELD(Before),
              PLJ_WS_FIELD(After))
PLJ_WS_DEFINE(RankingIssueType, void, "RankingIssueType", Wrapped, PLJ_WS_FIELD(Discipline),
              PLJ_WS_FIELD(MissingRank), PLJ_WS_FIELD(Attempt))

}  // namespace plj::ws
