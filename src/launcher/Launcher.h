#pragma once

#include <QString>

#include "launcher/LauncherCommand.h"

namespace plj::launcher {

class LauncherMessenger;

// Carries out a command: registers or unregisters the scheme, starts the client with the
// session's parameters, or brings a running client to the front. Returns the exit code.
class Launcher {
public:
    static constexpr char kDefaultClient[] = "PelloraRorare";
    static constexpr char kDebugFile[] = "debug.txt";

    Launcher(QString launcherPath, const LauncherMessenger& messenger);

    int run(const LauncherCommand& command) const;

private:
    bool startClient() const;
    bool show(const LauncherCommand& command) const;
    bool bringToFront() const;

    QString launcherPath_;
    QString programDir_;
    const LauncherMessenger& messenger_;
};

}  // namespace plj::launcher
