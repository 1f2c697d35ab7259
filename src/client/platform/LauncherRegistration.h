#pragma once

#include <QString>

namespace plj::client {

// Keeps the launcher's URL-scheme registration current: runs "PLJLauncher register" from
// the program folder, or "../PLJLauncher/PLJLauncher register" below it when the first
// cannot be started. Neither is waited for; failures are ignored.
class LauncherRegistration {
public:
    // The launcher that was started, or an empty string when neither could be.
    static QString run(const QString& programDir);
};

}  // namespace plj::client
