/*
 * Starts a program detached through a local QProcess object that only carries the launch settings.
 */
#include "client/platform/DetachedProcess.h"

#include <QProcess>

namespace plj::client {

bool DetachedProcess::start(const QString& program, const QStringList& arguments,
                            const QString& workingDirectory) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // An empty folder leaves the working directory as this process has it.
    if (!workingDirectory.isEmpty()) {
        process.setWorkingDirectory(workingDirectory);
    }
    // The null device as standard input, so the started program reads end of file from it at once.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace plj::client
