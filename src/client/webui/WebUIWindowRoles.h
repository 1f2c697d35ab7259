#pragma once

// Roles (component names) in the window registry of the windows that the browser of the
// session can ask for, and of the main window. Their own subsystems register them; a window
// that does not exist (yet) simply cannot serve the request.
namespace plj::client::webui_roles {

inline constexpr char MainForm[] = "MainForm";
inline constexpr char CompSetupWizardForm[] = "CompSetupWizardForm";
inline constexpr char AthleteForm[] = "AthleteForm";
inline constexpr char ResultCheckForm[] = "ResultCheckForm";
inline constexpr char CompImportSwitchForm[] = "CompImportSwitchForm";

}  // namespace plj::client::webui_roles
