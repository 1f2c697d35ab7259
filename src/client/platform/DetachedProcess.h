#pragma once

#include <QString>
#include <QStringList>

namespace plj::client {

// Starts a program on its own, without waiting for it. The arguments are handed over as
// they are (an argument vector, never a command line for a shell).
class DetachedProcess {
public:
    // True when the program was started; false when it is missing or cannot be run.
    static bool start(const QString& program, const QStringList& arguments,
                      const QString& workingDirectory = QString());
};

}  // namespace plj::client
