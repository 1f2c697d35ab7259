#pragma once

#include "client/shell/StartParams.h"

#include <QString>
#include <QStringList>

namespace plj::client {

// The client's start sequence: start parameters, the question about a client already
// running, the settings entry for the launcher, the windows, the launcher's registration,
// the choice of server and event, the main window's loop and the end.
//
// The environment variable PLJ_QUIT_AFTER_START=1 closes the main window as soon as the
// loop runs, so that a test can start and end the program unattended; the questions of
// closing are then answered without a dialog (UnattendedPrompter).
class ClientStartup {
public:
    explicit ClientStartup(QStringList arguments);

    // Runs the whole sequence on the running QApplication; the process's exit code.
    int run();

    // Whether to go on when no session was given: false when another client (one that has
    // finished starting) runs and the user does not want a second one. ownSocket is left out.
    static bool checkRunningInstance(const QString& instanceFolder, const QString& ownSocket);

private:
    QStringList arguments_;
};

}  // namespace plj::client
