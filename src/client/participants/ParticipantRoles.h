#pragma once

// Roles (component names) in the window registry of the participant windows, and of the
// windows of other subsystems that they open, reload or ask. A window that does not exist
// (yet) is skipped.
namespace plj::client::participant_roles {

inline constexpr char AthleteForm[] = "AthleteForm";
inline constexpr char TeamMemberWarningForm[] = "TeamMemberWarningForm";
inline constexpr char TeamForm[] = "TeamForm";
inline constexpr char ClubForm[] = "ClubForm";
inline constexpr char SquadForm[] = "SquadForm";
inline constexpr char AssignBibForm[] = "AssignBibForm";
inline constexpr char BlankBarcodeForm[] = "BlankoBarcodeForm";  // registered by the results part
inline constexpr char AthleteResultFinderForm[] = "AthleteResultFinderForm";
inline constexpr char DisciplinListForm[] = "DisciplinListForm";
inline constexpr char ResultDialog[] = "ResultDialog";
inline constexpr char AquireBibOrderForm[] = "AquireBibOrderForm";
inline constexpr char AnalyseForm[] = "AnalyseForm";
inline constexpr char DataViewForm[] = "DataViewForm";
inline constexpr char CupAthleteAssignForm[] = "CupAthleteAssignForm";
inline constexpr char ResultCheckForm[] = "ResultCheckForm";
// The list printouts of the participant windows (printing subsystem).
inline constexpr char ParticipantListPrint[] = "ParticipantListPrint";

}  // namespace plj::client::participant_roles
