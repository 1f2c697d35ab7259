#pragma once

#include <QString>

namespace plj::client {

// The folder of the running program, where its data folders (ContextHelp, Templates, ...),
// "options.ini" and the launcher lie.
class ProgramFolder {
public:
    static QString path();
    // The full path of the running executable.
    static QString executablePath();
    // A file or folder below the program folder.
    static QString filePath(const QString& relative);

    // Makes path() answer folder instead (empty: back to the real one). For tests that
    // need data files beside "the program".
    static void setOverride(const QString& folder);
};

}  // namespace plj::client
