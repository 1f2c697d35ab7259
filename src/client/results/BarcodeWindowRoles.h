#pragma once

// Roles (component names) of the barcode windows in the window registry.
namespace plj::client::roles {

inline constexpr char BarcodeInputForm[] = "BarcodeInputForm";
inline constexpr char BarcodeSettingsForm[] = "BarcodeSettingsForm";
inline constexpr char BlankoBarcodeForm[] = "BlankoBarcodeForm";

}  // namespace plj::client::roles
