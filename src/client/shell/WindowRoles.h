#pragma once

// Roles (component names) of the windows of the application shell in the window registry.
// Other subsystems name their windows in their own headers.
namespace plj::client::roles {

inline constexpr char MainForm[] = "MainForm";
inline constexpr char ExceptionForm[] = "ExceptionForm";
inline constexpr char WaitForm[] = "Form10";
inline constexpr char HintForm[] = "HintForm";
inline constexpr char SearchForm[] = "SearchForm";
// The main window reaches these through interfaces of the shell (IChooseCompetition) or only
// shows them.
inline constexpr char ChooseCompetitionForm[] = "ChooseCompetitionForm";
inline constexpr char CompetitionForm[] = "CompetitionForm";
inline constexpr char InfoForm[] = "InfoForm";
inline constexpr char HelpStepsForm[] = "HelpStepsForm";

}  // namespace plj::client::roles
