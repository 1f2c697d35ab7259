/*
 * Picks the data folder by looking for a CompetitionTypes subfolder, first beside the program and
 * then in the share folder relative to it.
 */
#include "client/platform/DataFolder.h"

#include <QDir>
#include <QFileInfo>

#include "client/platform/ProgramFolder.h"

namespace plj::client {

namespace {

// Only a folder counts; a plain file named CompetitionTypes does not.
bool hasData(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(QStringLiteral("CompetitionTypes"))).isDir();
}

}  // namespace

QString DataFolder::path() {
    const QString program = ProgramFolder::path();
    if (hasData(program))
        return program;
    // cleanPath folds the "..", so a program in /opt/x/bin probes /opt/x/share/pellora-rorare.
    const QString installed =
        QDir::cleanPath(QDir(program).filePath(QLatin1String(kInstalledRelative)));
    if (hasData(installed))
        return installed;
    return program;
}

QString DataFolder::filePath(const QString& relative) {
    return QDir(path()).filePath(relative);
}

}  // namespace plj::client
