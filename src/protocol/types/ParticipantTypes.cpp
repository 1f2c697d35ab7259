#include "protocol/types/ParticipantTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::ws {

// Field tables: element names, base types and array styles of the wire format.
PLJ_WS_TYPE_GROUP(ParticipantTypes)

PLJ_WS_DEFINE(StringSearchType, void, "StringSearchType", Wrapped, PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(CaseSensitive))
PLJ_WS_DEFINE(IntegerRangeType, void, "IntegerRangeType", Wrapped, PLJ_WS_FIELD(startID),
              PLJ_WS_FIELD(endID))
PLJ_WS_DEFINE(IntegerConstraints, void, "IntegerConstraints", Wrapped, PLJ_WS_FIELD(maxValue),
              PLJ_WS_FIELD(minValue))
PLJ_WS_DEFINE(LaneHeatType, void, "LaneHeatType", Wrapped, PLJ_WS_FIELD(HeatNo), PLJ_WS_FIELD(Lane))
PLJ_WS_DEFINE(CompetitionInfoType, void, "CompetitionInfoType", Wrapped, PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(Date))
PLJ_WS_DEFINE(CompetitionType, CompetitionInfoType, "CompetitionType", Inline, PLJ_WS_FIELD(ID))
PLJ_WS_DEFINE(createCompetitionResponse, void, "createCompetitionResponse", Wrapped,
              PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(exportCompetitionResponse, void, "exportCompetitionResponse", Wrapped,
              PLJ_WS_FIELD(XmlStream))
PLJ_WS_DEFINE(importCompetitionResponse, void, "importCompetitionResponse", Wrapped,
              PLJ_WS_FIELD(CompetitionID))
PLJ_WS_DEFINE(getBillingPriceResponse, void, "getBillingPriceResponse", Wrapped,
              PLJ_WS_FIELD(billingPrice))
PLJ_WS_DEFINE(AgeClassInfoType, void, "AgeClassInfoType", Wrapped, PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(BillingPricePerTeam), PLJ_WS_FIELD(MinTeamMembers),
              PLJ_WS_FIELD(MaxTeamMembers), PLJ_WS_FIELD(MinMembersPerGender),
              PLJ_WS_FIELD(MaleMembersLessThan), PLJ_WS_FIELD(FemaleMembersLessThan),
              PLJ_WS_FIELD(ExternalCompetitionSystemId))
PLJ_WS_DEFINE(AgeClassType, AgeClassInfoType, "AgeClassType", Wrapped, PLJ_WS_FIELD(AgeClassID),
              PLJ_WS_FIELD(Barcode))
PLJ_WS_DEFINE(getAgeClassInfoResponse, void, "getAgeClassInfoResponse", Wrapped,
              PLJ_WS_FIELD(AgeClass), PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(createAgeClassResponse, void, "createAgeClassResponse", Wrapped,
              PLJ_WS_FIELD(AgeClass))
PLJ_WS_DEFINE(ClubInfoShortDataType, void, "ClubInfoShortDataType", Wrapped, PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(Comment))
PLJ_WS_DEFINE(ClubInfoDataType, ClubInfoShortDataType, "ClubInfoDataType", Wrapped,
              PLJ_WS_FIELD(BillingAddress))
PLJ_WS_DEFINE(ClubType, ClubInfoDataType, "ClubType", Wrapped, PLJ_WS_FIELD(ClubId))
PLJ_WS_DEFINE(ClubShortType, ClubInfoShortDataType, "ClubShortType", Wrapped, PLJ_WS_FIELD(ClubId))
PLJ_WS_DEFINE(addClubResponse, void, "addClubResponse", Wrapped, PLJ_WS_FIELD(Club))
PLJ_WS_DEFINE(SquadInfoDataType, void, "SquadInfoDataType", Wrapped, PLJ_WS_FIELD(OrderIndex),
              PLJ_WS_FIELD(CustomName))
PLJ_WS_DEFINE(TeamInfoDataType, void, "TeamInfoDataType", Wrapped, PLJ_WS_FIELD(Name))
PLJ_WS_DEFINE(TeamInfoType, TeamInfoDataType, "TeamInfoType", Wrapped, PLJ_WS_FIELD(AgeClass),
              PLJ_WS_FIELD(SquadID), PLJ_WS_FIELD(SquadInfo), PLJ_WS_FIELD(NoOfAthletes),
              PLJ_WS_FIELD(BillingClub))
PLJ_WS_DEFINE(TeamType, TeamInfoType, "TeamType", Wrapped, PLJ_WS_FIELD(TeamID),
              PLJ_WS_FIELD(Barcode))
PLJ_WS_DEFINE(getTeamInfoResponse, void, "getTeamInfoResponse", Wrapped, PLJ_WS_FIELD(Team),
              PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(addTeamResponse, void, "addTeamResponse", Wrapped, PLJ_WS_FIELD(Team))
PLJ_WS_DEFINE(AthleteNameType, void, "AthleteNameType", Wrapped, PLJ_WS_FIELD(givenName),
              PLJ_WS_FIELD(surName))
PLJ_WS_DEFINE(AthleteInfoDataType, void, "AthleteInfoDataType", Inline, PLJ_WS_FIELD(Bib),
              PLJ_WS_FIELD(Name), PLJ_WS_FIELD(Gender), PLJ_WS_FIELD(YearOfBirth),
              PLJ_WS_FIELD(CustomBarcode))
PLJ_WS_DEFINE(AthleteInfoType, AthleteInfoDataType, "AthleteInfoType", Wrapped, PLJ_WS_FIELD(Team),
              PLJ_WS_FIELD(Club))
PLJ_WS_DEFINE(AthleteType, AthleteInfoType, "AthleteType", Inline, PLJ_WS_FIELD(AthleteID),
              PLJ_WS_FIELD(Barcode))
PLJ_WS_DEFINE(addAthleteResponse, void, "addAthleteResponse", Wrapped, PLJ_WS_FIELD(Athlete))
PLJ_WS_DEFINE(getAthleteInfoResponse, void, "getAthleteInfoResponse", Wrapped,
              PLJ_WS_FIELD(Athlete), PLJ_WS_FIELD(Competition))
PLJ_WS_DEFINE(allocateBlancAthleteBarcodeResponse, void, "allocateBlancAthleteBarcodeResponse",
              Wrapped, PLJ_WS_FIELD(Range))
PLJ_WS_DEFINE(TeamWithAthletesType, void, "TeamWithAthletesType", Inline, PLJ_WS_FIELD(Team),
              PLJ_WS_FIELD(Athletes))
PLJ_WS_DEFINE(BillingTeam, void, "BillingTeam", Inline, PLJ_WS_FIELD(Team),
              PLJ_WS_FIELD(TeamPrincing), PLJ_WS_FIELD(NoOfBilledParticipants))
PLJ_WS_DEFINE(TeamlessAthleteBilling, void, "TeamlessAthleteBilling", Wrapped,
              PLJ_WS_FIELD(NoOfAthletes), PLJ_WS_FIELD(Pricing))
PLJ_WS_DEFINE(ClubBillingInfoType, void, "ClubBillingInfoType", Inline, PLJ_WS_FIELD(Club),
              PLJ_WS_FIELD(TotalAmount), PLJ_WS_FIELD(Teams), PLJ_WS_FIELD(AthletesWithoutTeam))

}  // namespace plj::ws
