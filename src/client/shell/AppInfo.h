#pragma once

#include <QString>

// The program's names and version.
namespace plj::client::appinfo {

inline constexpr char kApplicationTitle[] = "Talentis - Wettkampfprogramm";
// Ends the main window's caption while the client is still starting; another client that
// starts meanwhile passes over such a window.
inline constexpr char kStartingSuffix[] = " - Starting...";
inline constexpr char kFileVersion[] = "3.7.1.0";

// The application's title (task bar); set at start and by the main window when the event
// changes.
QString applicationTitle();
void setApplicationTitle(const QString& title);

}  // namespace plj::client::appinfo
