#pragma once

#include "client/shell/WindowRoles.h"

// The athletes window's sources still pass roles by name; these names come from the client's
// role table and go through the registry's checked lookup by name. To go once that window
// passes the table's entries itself.
namespace plj::client::participant_roles {

inline constexpr const char* AthleteForm = roles::AthleteForm.latin1();
inline constexpr const char* AthleteResultFinderForm = roles::AthleteResultFinderForm.latin1();
inline constexpr const char* AnalyseForm = roles::AnalyseForm.latin1();
inline constexpr const char* AquireBibOrderForm = roles::AquireBibOrderForm.latin1();
inline constexpr const char* AssignBibForm = roles::AssignBibForm.latin1();
inline constexpr const char* CupAthleteAssignForm = roles::CupAthleteAssignForm.latin1();
inline constexpr const char* DisciplinListForm = roles::DisciplinListForm.latin1();
inline constexpr const char* ParticipantListPrint = roles::ParticipantListPrint.latin1();
inline constexpr const char* ResultCheckForm = roles::ResultCheckForm.latin1();
inline constexpr const char* ResultDialog = roles::ResultDialog.latin1();
inline constexpr const char* SquadForm = roles::SquadForm.latin1();
inline constexpr const char* TeamForm = roles::TeamForm.latin1();
inline constexpr const char* TeamMemberWarningForm = roles::TeamMemberWarningForm.latin1();

}  // namespace plj::client::participant_roles
