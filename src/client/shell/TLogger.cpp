/*
 * Writes timestamped lines to one file under a mutex, so any thread can log through the
 * process-wide instance that PLJ_LOGGER returns. setLevel closes the old file and switches on only
 * once the new one has opened. log filters by level and flushes each line.
 * configureFromEnvironment maps two environment variables onto setLevel.
 */
#include "client/shell/TLogger.h"

#include "client/platform/ProgramFolder.h"

#include <QDateTime>
#include <QDir>

namespace plj::client {

bool TLogger::setLevel(TLogLevel level, const QString& file) {
    QMutexLocker lock(&mutex_);
    file_.close();
    // The log is switched off first, so a failed open leaves it off with the old file already
    // closed.
    level_ = ll_off;
    if (level == ll_off) {
        return true;
    }
    file_.setFileName(file);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    level_ = level;
    return true;
}

TLogLevel TLogger::level() const {
    QMutexLocker lock(&mutex_);
    return level_;
}

QString TLogger::fileName() const {
    QMutexLocker lock(&mutex_);
    return file_.fileName();
}

QString TLogger::levelName(TLogLevel level) {
    switch (level) {
        case ll_debug:
            return QStringLiteral("DEBUG");
        case ll_info:
            return QStringLiteral("INFO");
        case ll_warning:
            return QStringLiteral("WARNING");
        case ll_error:
            return QStringLiteral("ERROR");
        case ll_off:
            break;
    }
    return QString();
}

void TLogger::log(TLogLevel level, const QString& message) {
    QMutexLocker lock(&mutex_);
    // Levels are ordered from debug to error, and a message passes when it is at or above the set
    // level; at warning, only warning and error are written. A message at ll_off is never written.
    if (level_ == ll_off || level < level_ || level == ll_off) {
        return;
    }
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                         QStringLiteral(" [") + levelName(level) + QStringLiteral("]: ") + message +
                         QStringLiteral("\r\n");
    file_.write(line.toUtf8());
    file_.flush();
}

void TLogger::configureFromEnvironment(TLogger& logger) {
    const QString file = qEnvironmentVariable("PLJ_LOG");
    if (file.isEmpty()) {
        return;
    }
    const QString levelText = qEnvironmentVariable("PLJ_LOG_LEVEL").toLower();
    TLogLevel level = ll_debug;
    // Any other value, including an empty or misspelt one, gives debug.
    if (levelText == QLatin1String("info")) {
        level = ll_info;
    } else if (levelText == QLatin1String("warning")) {
        level = ll_warning;
    } else if (levelText == QLatin1String("error")) {
        level = ll_error;
    }
    // QDir::filePath returns an absolute name unchanged, so an absolute PLJ_LOG is used as given.
    // If the file cannot be opened, the log simply stays off.
    logger.setLevel(level, QDir(ProgramFolder::path()).filePath(file));
}

TLogger& PLJ_LOGGER() {
    // A function-local static is created on the first call, and C++ makes that initialisation
    // thread-safe.
    static TLogger logger;
    return logger;
}

}  // namespace plj::client
