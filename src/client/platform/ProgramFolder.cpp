/*
 * Answers the program folder from the toolkit unless a test override is stored in a function-local
 * static.
 */
#include "client/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace plj::client {

namespace {

QString& overridden() {
    static QString folder;
    return folder;
}

}  // namespace

QString ProgramFolder::path() {
    // An empty string means no override, so setOverride(QString()) restores the real folder.
    if (!overridden().isEmpty()) {
        return overridden();
    }
    return QCoreApplication::applicationDirPath();
}

// Always the real executable; the override does not change it.
QString ProgramFolder::executablePath() {
    return QCoreApplication::applicationFilePath();
}

QString ProgramFolder::filePath(const QString& relative) {
    return QDir(path()).filePath(relative);
}

void ProgramFolder::setOverride(const QString& folder) {
    overridden() = folder;
}

}  // namespace plj::client
