/*
 * Plain data structs for competitions, age classes, clubs, teams, athletes and club billing. Most
 * entities are layered by inheritance: a base struct holds the descriptive fields and a derived
 * one appends ID and barcode members, so a derived object can be passed wherever its base is
 * expected. Single-object replies wrap their payload in std::optional, and list replies are
 * std::vector aliases of the full type. Each scalar member has a zero, false or empty default, so
 * a default-built message has no indeterminate values.
 */
#pragma once

// Message types of events, age classes, clubs and billing, teams and athletes.
// Members in wire order, base type first; nullable objects are std::optional.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/TypeInfo.h"
#include "protocol/types/EnumTypes.h"

namespace plj::ws {

// Lists of simple values.
using IDTypes = std::vector<int>;
using SpecialOrderIndices = std::vector<int>;
using AthleteBibs = std::vector<int>;  // XML type "athleteBibs"
using TParameters = std::vector<QString>;
using TKeys = std::vector<QString>;  // XML type "Keys"
using TExceptionParameters = std::vector<QString>;
using pagesBase64Types = std::vector<QString>;

struct StringSearchType {
    QString Name;
    bool CaseSensitive = false;
    PLJ_WS_MESSAGE(StringSearchType)
};

struct IntegerRangeType {
    int startID = 0;
    int endID = 0;
    PLJ_WS_MESSAGE(IntegerRangeType)
};

struct IntegerConstraints {
    int maxValue = 0;
    int minValue = 0;
    PLJ_WS_MESSAGE(IntegerConstraints)
};

struct LaneHeatType {
    int HeatNo = 0;
    int Lane = 0;
    PLJ_WS_MESSAGE(LaneHeatType)
};

struct CompetitionInfoType {
    QString Name;
    QDate Date;
    PLJ_WS_MESSAGE(CompetitionInfoType)
};

// Name and Date come from the base, so on the wire they precede ID.
struct CompetitionType : CompetitionInfoType {
    int ID = 0;
    PLJ_WS_MESSAGE(CompetitionType)
};
using CompetitionTypes = std::vector<CompetitionType>;
using getCompetitionsResponse = std::vector<CompetitionType>;

// An empty Competition is how a left-out nullable object arrives, so test has_value() before
// dereferencing it.
struct createCompetitionResponse {
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(createCompetitionResponse)
};

struct exportCompetitionResponse {
    QString XmlStream;
    PLJ_WS_MESSAGE(exportCompetitionResponse)
};

struct importCompetitionResponse {
    int CompetitionID = 0;
    PLJ_WS_MESSAGE(importCompetitionResponse)
};

// billingPrice is a float, while the other prices here are double, so storing a double price in it
// keeps only about seven significant digits.
struct getBillingPriceResponse {
    float billingPrice = 0;
    PLJ_WS_MESSAGE(getBillingPriceResponse)
};

struct AgeClassInfoType {
    QString Name;
    double BillingPricePerTeam = 0;
    int MinTeamMembers = 0;
    int MaxTeamMembers = 0;
    int MinMembersPerGender = 0;
    int MaleMembersLessThan = 0;
    int FemaleMembersLessThan = 0;
    QString ExternalCompetitionSystemId;
    PLJ_WS_MESSAGE(AgeClassInfoType)
};

// AgeClassID and Barcode follow all eight base members in wire order.
struct AgeClassType : AgeClassInfoType {
    int AgeClassID = 0;
    int Barcode = 0;
    PLJ_WS_MESSAGE(AgeClassType)
};
using getAgeClassesResponse = std::vector<AgeClassType>;

struct getAgeClassInfoResponse {
    std::optional<AgeClassType> AgeClass;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(getAgeClassInfoResponse)
};

struct createAgeClassResponse {
    std::optional<AgeClassType> AgeClass;
    PLJ_WS_MESSAGE(createAgeClassResponse)
};

struct ClubInfoShortDataType {
    QString Name;
    QString Comment;
    PLJ_WS_MESSAGE(ClubInfoShortDataType)
};

struct ClubInfoDataType : ClubInfoShortDataType {
    QString BillingAddress;
    PLJ_WS_MESSAGE(ClubInfoDataType)
};

struct ClubType : ClubInfoDataType {
    int ClubId = 0;
    PLJ_WS_MESSAGE(ClubType)
};
using getClubsResponse = std::vector<ClubType>;

// Derives straight from ClubInfoShortDataType, so it has Name, Comment and ClubId but no
// BillingAddress, and it is not a ClubType.
struct ClubShortType : ClubInfoShortDataType {
    int ClubId = 0;
    PLJ_WS_MESSAGE(ClubShortType)
};

struct addClubResponse {
    std::optional<ClubType> Club;
    PLJ_WS_MESSAGE(addClubResponse)
};

struct SquadInfoDataType {
    int OrderIndex = 0;
    QString CustomName;
    PLJ_WS_MESSAGE(SquadInfoDataType)
};

struct TeamInfoDataType {
    QString Name;
    PLJ_WS_MESSAGE(TeamInfoDataType)
};

// AgeClass and BillingClub hold whole objects by value, so each copy of a team also copies its age
// class with all its limits.
struct TeamInfoType : TeamInfoDataType {
    std::optional<AgeClassType> AgeClass;
    int SquadID = 0;
    std::optional<SquadInfoDataType> SquadInfo;
    int NoOfAthletes = 0;
    std::optional<ClubShortType> BillingClub;
    PLJ_WS_MESSAGE(TeamInfoType)
};

struct TeamType : TeamInfoType {
    int TeamID = 0;
    int Barcode = 0;
    PLJ_WS_MESSAGE(TeamType)
};
using TeamTypes =  // XML type "teamTypes"
    std::vector<TeamType>;
using getTeamsResponse = std::vector<TeamType>;

struct getTeamInfoResponse {
    std::optional<TeamType> Team;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(getTeamInfoResponse)
};

struct addTeamResponse {
    std::optional<TeamType> Team;
    PLJ_WS_MESSAGE(addTeamResponse)
};

struct AthleteNameType {
    QString givenName;
    QString surName;
    PLJ_WS_MESSAGE(AthleteNameType)
};

// Bib is a list, so an athlete may carry several bibs or none. Gender{} value-initialises the enum
// to zero, whether or not GenderType names that value.
struct AthleteInfoDataType {
    std::vector<int> Bib;
    std::optional<AthleteNameType> Name;
    GenderType Gender{};
    int YearOfBirth = 0;
    int CustomBarcode = 0;
    PLJ_WS_MESSAGE(AthleteInfoDataType)
};

// Team embeds a full TeamType, which in turn embeds an AgeClassType and a ClubShortType, so one
// athlete copy carries three levels of nested objects.
struct AthleteInfoType : AthleteInfoDataType {
    std::optional<TeamType> Team;
    std::optional<ClubShortType> Club;
    PLJ_WS_MESSAGE(AthleteInfoType)
};

struct AthleteType : AthleteInfoType {
    int AthleteID = 0;
    int Barcode = 0;
    PLJ_WS_MESSAGE(AthleteType)
};
using AthleteTypes =  // XML type "athleteTypes"
    std::vector<AthleteType>;
using getAthletesResponse = std::vector<AthleteType>;

struct addAthleteResponse {
    std::optional<AthleteType> Athlete;
    PLJ_WS_MESSAGE(addAthleteResponse)
};

struct getAthleteInfoResponse {
    std::optional<AthleteType> Athlete;
    std::optional<CompetitionType> Competition;
    PLJ_WS_MESSAGE(getAthleteInfoResponse)
};

// The reply is a single IntegerRangeType with startID and endID, not a list of barcodes.
struct allocateBlancAthleteBarcodeResponse {
    std::optional<IntegerRangeType> Range;
    PLJ_WS_MESSAGE(allocateBlancAthleteBarcodeResponse)
};

// The Athletes list and each athlete's own Team member are separate copies, so they can differ.
struct TeamWithAthletesType {
    std::optional<TeamType> Team;
    std::vector<AthleteType> Athletes;
    PLJ_WS_MESSAGE(TeamWithAthletesType)
};
using TeamWithAthletesTypes = std::vector<TeamWithAthletesType>;

// NoOfBilledParticipants is a member of its own, apart from the team's NoOfAthletes, so the two
// counts can differ.
struct BillingTeam {
    std::optional<TeamType> Team;
    double TeamPrincing = 0;
    int NoOfBilledParticipants = 0;
    PLJ_WS_MESSAGE(BillingTeam)
};
using BillingTeams = std::vector<BillingTeam>;

struct TeamlessAthleteBilling {
    int NoOfAthletes = 0;
    double Pricing = 0;
    PLJ_WS_MESSAGE(TeamlessAthleteBilling)
};

// TotalAmount is sent as a value of its own and is not computed here from Teams and
// AthletesWithoutTeam.
struct ClubBillingInfoType {
    std::optional<ClubType> Club;
    double TotalAmount = 0;
    std::vector<BillingTeam> Teams;
    std::optional<TeamlessAthleteBilling> AthletesWithoutTeam;
    PLJ_WS_MESSAGE(ClubBillingInfoType)
};
using getClubBillingResponse = std::vector<ClubBillingInfoType>;

}  // namespace plj::ws
