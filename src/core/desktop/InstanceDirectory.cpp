/*
 * Finds and checks the per-user folder that holds the client sockets, and names and recognises the
 * socket files in it. path uses XDG_RUNTIME_DIR when it is an absolute path to an existing folder,
 * and otherwise a uid-suffixed folder under /tmp. Either way the folder goes through prepare,
 * which uses lstat so that a link is seen as a link and not followed.
 */
#include "core/desktop/InstanceDirectory.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace plj {

namespace {

constexpr const char* kFolderName = "PelloraRorare";
constexpr const char* kSocketPrefix = "client-";

}  // namespace

QString InstanceDirectory::path(bool create) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists()) {
        const QString folder = QDir(runtime).filePath(QLatin1String(kFolderName));
        return prepare(folder, create) ? folder : QString();
    }
    // For uid 1000 this gives a folder under /tmp whose name ends in -1000.
    const QString folder =
        QStringLiteral("/tmp/%1-%2").arg(QLatin1String(kFolderName)).arg(::getuid());
    return prepare(folder, create) ? folder : QString();
}

bool InstanceDirectory::prepare(const QString& folder, bool create) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        if (errno != ENOENT || !create) {
            return false;
        }
        // EEXIST is tolerated because another process may make the folder between the lstat and
        // the mkdir. The second lstat then checks whatever is actually there.
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (::lstat(name.constData(), &info) != 0) {
            return false;
        }
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        return false;
    }
    // Only the group and other bits (077) are tested. A folder with mode 0755 is narrowed to 0700,
    // and a folder already at 0700 skips the chmod.
    if ((info.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0) {
        return false;
    }
    return true;
}

QString InstanceDirectory::socketFileName(qint64 pid) {
    return QLatin1String(kSocketPrefix) + QString::number(pid);
}

bool InstanceDirectory::isSocketFileName(const QString& name) {
    if (!name.startsWith(QLatin1String(kSocketPrefix))) {
        return false;
    }
    bool ok = false;
    // An empty rest fails the parse, so the bare prefix alone is not taken as a socket name.
    name.mid(qsizetype(qstrlen(kSocketPrefix))).toLongLong(&ok);
    return ok;
}

bool InstanceDirectory::isOwnSocket(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

}  // namespace plj
