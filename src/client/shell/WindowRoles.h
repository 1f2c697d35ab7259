#pragma once

// Roles (component names) of the windows of the application shell in the window registry.
// Other subsystems name their windows in their own headers.
namespace plj::client::roles {

inline constexpr char MainForm[] = "MainForm";
inline constexpr char ExceptionForm[] = "ExceptionForm";
inline constexpr char WaitForm[] = "Form10";
inline constexpr char HintForm[] = "HintForm";
inline constexpr char SearchForm[] = "SearchForm";

}  // namespace plj::client::roles
