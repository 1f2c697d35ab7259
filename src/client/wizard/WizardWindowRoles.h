#pragma once

// Roles in the window registry of the windows of the setup wizard, and of the windows it
// opens. The wizard itself is webui_roles::CompSetupWizardForm.
namespace plj::client::wizard::roles {

inline constexpr char UnmappedParameterWarningForm[] = "UnmappedParameterWarningForm";
inline constexpr char GlobalParameterForm[] = "GlobalParameterForm";

}  // namespace plj::client::wizard::roles
