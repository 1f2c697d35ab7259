/*
 * Runs the server's start or stop script from the server folder below the program folder as a
 * detached process. It logs the script path first and reports a launch that fails through
 * AddException with the caller's caption and message.
 */
#include "client/connect/LocalServerControl.h"

#include "client/platform/DetachedProcess.h"
#include "client/platform/ProgramFolder.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TLogger.h"

namespace plj::client {

namespace {

bool runScript(const QString& script, const QString& caption, const QString& message) {
    const QString folder = LocalServerControl::serverFolder();
    PLJ_LOGGER().log(ll_info, QStringLiteral("Running ") + folder + QLatin1Char('/') + script);
    // The folder is also the working directory, so the script can use paths relative to it. The
    // result reflects only the launch; nothing here waits for the script.
    if (DetachedProcess::start(folder + QLatin1Char('/') + script, {}, folder)) {
        return true;
    }
    AddException(0, {}, message, caption, nullptr);
    return false;
}

}  // namespace

QString LocalServerControl::serverFolder() {
    return ProgramFolder::filePath(QStringLiteral("server"));
}

bool LocalServerControl::StartLocalServer() {
    return runScript(QStringLiteral("start.sh"), QStringLiteral("Server starten"),
                     QStringLiteral("Server konnte nicht gestartet werden. Stellen Sie sicher, "
                                    "dass das Programm vollständig entpackt wurde."));
}

bool LocalServerControl::StopLocalServer() {
    return runScript(QStringLiteral("stop.sh"), QStringLiteral("Server stoppen"),
                     QStringLiteral("Server konnte nicht gestoppt werden. Stellen Sie sicher, "
                                    "dass das Programm vollständig entpackt wurde."));
}

}  // namespace plj::client
