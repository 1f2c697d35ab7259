#pragma once

namespace plj::server {

// The fault ids of discipline places and the schedule (texts in FaultCatalog).
namespace PlaceFaults {
// Removals that would take schedule items along ask first.
inline constexpr int SquadScheduled = 151;
inline constexpr int PlaceScheduled = 153;
inline constexpr int DisciplineScheduled = 168;
inline constexpr int DroppedPairingScheduled = 169;
// The server's own (360-369).
inline constexpr int PlaceMissing = 360;
inline constexpr int ScheduleItemMissing = 361;
inline constexpr int PlaceOfDisciplineMissing = 362;
inline constexpr int PlaceNameEmpty = 363;
inline constexpr int DisciplineOfOtherPlaceEvent = 364;
inline constexpr int SquadOfOtherPlaceEvent = 365;
inline constexpr int ScheduleTimeMissing = 366;
}  // namespace PlaceFaults

}  // namespace plj::server
