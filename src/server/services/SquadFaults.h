#pragma once

namespace plj::server {

// The fault ids of teams, clubs and squads (texts in FaultCatalog).
namespace SquadFaults {
inline constexpr int TeamHasMembers = 46;
inline constexpr int TeamHasResults = 47;
inline constexpr int TeamInLists = 48;
inline constexpr int TeamInOtherSquad = 61;
inline constexpr int SquadAssigned = 66;
inline constexpr int SquadOfOtherAgeClass = 67;
inline constexpr int DisciplinesOfOtherAgeClass = 71;
inline constexpr int SquadTeamsOfOtherAgeClass = 74;
inline constexpr int ClubBillsTeams = 117;
inline constexpr int ClubHasAthletes = 118;
inline constexpr int SquadMissing = 270;
}  // namespace SquadFaults

}  // namespace plj::server
