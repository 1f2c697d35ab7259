#pragma once

// Roles (component names) of the barcode windows in the window registry.
namespace plj::client::roles {

inline constexpr char BarcodeInputForm[] = "BarcodeInputForm";
inline constexpr char BarcodeSettingsForm[] = "BarcodeSettingsForm";

}  // namespace plj::client::roles
