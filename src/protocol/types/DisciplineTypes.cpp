#include "protocol/types/DisciplineTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::ws {

// Field tables: element names, base types and array styles of the wire format.
PLJ_WS_TYPE_GROUP(DisciplineTypes)

PLJ_WS_DEFINE(ResultTableType, void, "ResultTableType", Wrapped, PLJ_WS_FIELD(Team),
              PLJ_WS_FIELD(ResultsPerRow), PLJ_WS_FIELD(ResultUnitPattern))
PLJ_WS_DEFINE(DisciplinInfoType, void, "DisciplinInfoType", Wrapped, PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(ResultAssignment), PLJ_WS_FIELD(ResultTableType),
              PLJ_WS_FIELD(AgeClassID), PLJ_WS_FIELD(SquadAssignment),
              PLJ_WS_FIELD(maxParticipantsPerHeat), PLJ_WS_FIELD(resultPerRowConstraint))
PLJ_WS_DEFINE(DisciplinType, DisciplinInfoType, "DisciplinType", Inline, PLJ_WS_FIELD(DisciplinID),
              PLJ_WS_FIELD(Barcode), PLJ_WS_FIELD(CompetitionID), PLJ_WS_FIELD(FullName))
PLJ_WS_DEFINE(createDisciplinResponse, void, "createDisciplinResponse", Wrapped,
              PLJ_WS_FIELD(Disciplin))
PLJ_WS_DEFINE(getDisciplineInfoResponse, void, "getDisciplineInfoResponse", Wrapped,
              PLJ_WS_FIELD(Disciplin), PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(VersionedParticipantsType, void, "VersionedParticipantsType", Wrapped,
              PLJ_WS_FIELD(Version), PLJ_WS_FIELD(Athlete), PLJ_WS_FIELD(Team))
PLJ_WS_DEFINE(HeatParticipantsType, void, "HeatParticipantsType", Inline, PLJ_WS_FIELD(HeatNo),
              PLJ_WS_FIELD(VersionedParticipants))
PLJ_WS_DEFINE(getDisciplinParticipantsResponse, void, "getDisciplinParticipantsResponse", Inline,
              PLJ_WS_FIELD(HeatList), PLJ_WS_FIELD(ParticipantsListLocked),
              PLJ_WS_FIELD(maxParticipantsPerHeat), PLJ_WS_FIELD(ListVersion))
PLJ_WS_DEFINE(PosAssignmentsType, void, "PosAssignmentsType", Wrapped,
              PLJ_WS_FIELD(AthleteOrTeamID), PLJ_WS_FIELD(NewPosAthleteOrTeamID),
              PLJ_WS_FIELD(PositionIndex))
PLJ_WS_DEFINE(setPositionResponse, void, "setPositionResponse", Wrapped,
              PLJ_WS_FIELD(MovedOtherAthletes))
PLJ_WS_DEFINE(SquadInfoType, SquadInfoDataType, "SquadInfoType", Inline, PLJ_WS_FIELD(AgeClass),
              PLJ_WS_FIELD(AssignedTeams))
PLJ_WS_DEFINE(SquadType, SquadInfoType, "SquadType", Inline, PLJ_WS_FIELD(SquadID))
PLJ_WS_DEFINE(DuplicateSquadCustomNamesType, void, "DuplicateSquadCustomNamesType", Wrapped,
              PLJ_WS_FIELD(Squad1), PLJ_WS_FIELD(Squad2), PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(getSquadsResponse, void, "getSquadsResponse", Inline, PLJ_WS_FIELD(Squads),
              PLJ_WS_FIELD(DuplicateSquadCustomNames))
PLJ_WS_DEFINE(addSquadResponse, void, "addSquadResponse", Wrapped, PLJ_WS_FIELD(Squad))
PLJ_WS_DEFINE(DisciplinePlaceInfoDataType, void, "DisciplinePlaceInfoDataType", Wrapped,
              PLJ_WS_FIELD(Name), PLJ_WS_FIELD(Comment))
PLJ_WS_DEFINE(DisciplinePlaceInfoType, DisciplinePlaceInfoDataType, "DisciplinePlaceInfoType",
              Inline, PLJ_WS_FIELD(AssociatedDisciplines))
PLJ_WS_DEFINE(DisciplinePlaceType, DisciplinePlaceInfoType, "DisciplinePlaceType", Inline,
              PLJ_WS_FIELD(DisciplinePlaceId))
PLJ_WS_DEFINE(createDisciplinePlaceResponse, void, "createDisciplinePlaceResponse", Wrapped,
              PLJ_WS_FIELD(DisciplinePlace))
PLJ_WS_DEFINE(PlaceOfDisciplineType, void, "PlacesOfDisciplineType", Inline, PLJ_WS_FIELD(Id),
              PLJ_WS_FIELD(Discipline), PLJ_WS_FIELD(Place))
PLJ_WS_DEFINE(ScheduleItemInfoDataType, void, "ScheduleItemInfoDataType", Wrapped,
              PLJ_WS_FIELD(Time))
PLJ_WS_DEFINE(ScheduleItemInfoType, ScheduleItemInfoDataType, "ScheduleItemInfoType", Wrapped,
              PLJ_WS_FIELD(Squad), PLJ_WS_FIELD(DisciplinePlace))
PLJ_WS_DEFINE(ScheduleItemType, ScheduleItemInfoType, "ScheduleItemType", Wrapped,
              PLJ_WS_FIELD(ScheduleItemId))
PLJ_WS_DEFINE(SquadScheduleItemType, void, "SquadScheduleItemType", Inline, PLJ_WS_FIELD(Squad),
              PLJ_WS_FIELD(ScheduleItems))
PLJ_WS_DEFINE(DisciplineScheduleItemType, void, "DisciplineScheduleItemType", Inline,
              PLJ_WS_FIELD(DisciplinePlace), PLJ_WS_FIELD(ScheduleItems))
PLJ_WS_DEFINE(SquadDisciplinePlaceType, void, "SquadDisciplinePlaceType", Inline,
              PLJ_WS_FIELD(Squad), PLJ_WS_FIELD(DisciplinePlaces),
              PLJ_WS_FIELD(DisciplinesWithoutPlaces))

}  // namespace plj::ws
