#include "core/desktop/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace plj {

namespace {

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

}  // namespace

QString SettingsLocation::filePath(const QString& programDir) {
    return filePath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                    programDir);
}

QString SettingsLocation::filePath(const QString& commonFolder, const QString& programDir) {
    const QString fallback = QDir(programDir).filePath(QLatin1String(kFileName));
    if (commonFolder.isEmpty() || !QFileInfo(commonFolder).isDir()) {
        return fallback;
    }
    const QString folder = QDir(commonFolder).filePath(QLatin1String(kFolderName));
    QDir().mkpath(folder);  // errors show up below as a missing file
    const QString candidate = QDir(folder).filePath(QLatin1String(kFileName));
    if (isFile(candidate)) {
        return candidate;
    }
    const QString seed = QDir(programDir).filePath(QLatin1String(kSeedFileName));
    if (isFile(seed) && QFile::copy(seed, candidate)) {
        // The copy takes the seed's permissions; an installed, read-only seed must still
        // give a settings file the user can write.
        QFile::setPermissions(candidate,
                              QFile::permissions(candidate) | QFile::WriteOwner | QFile::ReadOwner);
    }
    if (isFile(candidate)) {
        return candidate;
    }
    {
        QFile empty(candidate);
        empty.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (isFile(candidate)) {
        return candidate;
    }
    return fallback;
}

}  // namespace plj
