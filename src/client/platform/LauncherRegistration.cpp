/*
 * Tries two launcher locations in order, running each detached from the program folder, and stops
 * at the first that starts.
 */
#include "client/platform/LauncherRegistration.h"

#include "client/platform/DetachedProcess.h"

#include <QDir>

namespace plj::client {

QString LauncherRegistration::run(const QString& programDir) {
    const QDir dir(programDir);
    const QStringList arguments{QStringLiteral("register")};
    for (const QString& relative :
         {QStringLiteral("PLJLauncher"), QStringLiteral("../PLJLauncher/PLJLauncher")}) {
        // For programDir /a/bin the second try becomes /a/PLJLauncher/PLJLauncher after cleanPath.
        const QString launcher = QDir::cleanPath(dir.filePath(relative));
        if (DetachedProcess::start(launcher, arguments, programDir)) {
            return launcher;
        }
    }
    return QString();
}

}  // namespace plj::client
