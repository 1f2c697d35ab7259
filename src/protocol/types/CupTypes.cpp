#include "protocol/types/CupTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::ws {

// Field tables: element names, base types and array styles of the wire format.
PLJ_WS_TYPE_GROUP(CupTypes)

PLJ_WS_DEFINE(CupInfoDataType, void, "CupInfoDataType", Wrapped, PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(MinTeamParticipations), PLJ_WS_FIELD(MinAthleteParticipations))
PLJ_WS_DEFINE(CupInfoType, CupInfoDataType, "CupInfoType", Inline,
              PLJ_WS_FIELD(AssignedCompetitions))
PLJ_WS_DEFINE(CupType, CupInfoType, "CupType", Inline, PLJ_WS_FIELD(CupID))
PLJ_WS_DEFINE(getCupResponse, void, "getCupResponse", Wrapped, PLJ_WS_FIELD(cup))
PLJ_WS_DEFINE(CustomColumnInfoDataType, void, "CustomColumnInfoDataType", Wrapped,
              PLJ_WS_FIELD(Name), PLJ_WS_FIELD(OrderIndex))
PLJ_WS_DEFINE(CustomColumnInfoType, CustomColumnInfoDataType, "CustomColumnInfoType", Wrapped,
              PLJ_WS_FIELD(ItemType))
PLJ_WS_DEFINE(CustomColumnType, CustomColumnInfoType, "CustomColumnType", Wrapped, PLJ_WS_FIELD(ID))
PLJ_WS_DEFINE(addCustomColumnResponse, void, "addCustomColumnResponse", Wrapped,
              PLJ_WS_FIELD(CustomColumn))
PLJ_WS_DEFINE(CustomInformationType, void, "CustomInformationType", Wrapped, PLJ_WS_FIELD(Column),
              PLJ_WS_FIELD(Value))
PLJ_WS_DEFINE(CustomInformationsDataType, void, "CustomInformationsDataType", Wrapped,
              PLJ_WS_FIELD(ColumnID), PLJ_WS_FIELD(Value))
PLJ_WS_DEFINE(CompetitionAgeClassType, void, "CompetitionAgeClassType", Wrapped,
              PLJ_WS_FIELD(AgeClass), PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(CompetitionTeamType, void, "CompetitionTeamType", Wrapped, PLJ_WS_FIELD(Team),
              PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(CompetitionAthleteType, void, "CompetitionAthleteType", Wrapped,
              PLJ_WS_FIELD(Athlete), PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(CupAgeClassType, AgeClassType, "CupAgeClassType", Inline,
              PLJ_WS_FIELD(CustomInformations), PLJ_WS_FIELD(AssignedAgeClasses))
PLJ_WS_DEFINE(CupTeamType, void, "CupTeamType", Inline, PLJ_WS_FIELD(TeamID), PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(CustomInformations), PLJ_WS_FIELD(AssignedTeams))
PLJ_WS_DEFINE(CupAthleteType, AthleteType, "CupAthleteType", Inline,
              PLJ_WS_FIELD(CustomInformations), PLJ_WS_FIELD(AssignedAthletes))
PLJ_WS_DEFINE(getCupAgeClassesResponse, void, "getCupAgeClassesResponse", Inline,
              PLJ_WS_FIELD(CompletedCupAgeClasses), PLJ_WS_FIELD(PendingCupAgeClasses))
PLJ_WS_DEFINE(getCupTeamsResponse, void, "getCupTeamsResponse", Inline,
              PLJ_WS_FIELD(CompletedCupTeams), PLJ_WS_FIELD(PendingCupTeams))
PLJ_WS_DEFINE(getCupAthletesResponse, void, "getCupAthletesResponse", Inline,
              PLJ_WS_FIELD(CompletedCupAthletes), PLJ_WS_FIELD(PendingCupAthletes))
PLJ_WS_DEFINE(FinisherType, void, "FinisherType", Inline, PLJ_WS_FIELD(Athlete),
              PLJ_WS_FIELD(Teams))
PLJ_WS_DEFINE(getFinisherTeamsResponse, void, "getFinisherTeamsResponse", Inline,
              PLJ_WS_FIELD(Teams), PLJ_WS_FIELD(PendingAgeClasses), PLJ_WS_FIELD(PendingTeams))
PLJ_WS_DEFINE(getFinisherAthletesResponse, void, "getFinisherAthletesResponse", Inline,
              PLJ_WS_FIELD(Finisher), PLJ_WS_FIELD(PendingAgeClasses), PLJ_WS_FIELD(PendingTeams),
              PLJ_WS_FIELD(PendingAthletes))

}  // namespace plj::ws
