#pragma once

#include <QString>

namespace plj::client {

// Where the program's read-only data folders (CompetitionTypes, Templates, ContextHelp,
// DemoAthleten) lie: beside the program in the build tree or an unpacked archive, otherwise in
// the share folder of an installed program (<prefix>/bin/PelloraRorare reads
// <prefix>/share/pellora-rorare). Every lookup of those folders goes through here.
class DataFolder {
public:
    // The folder that holds the data folders. The program folder when it has the competition
    // types (they always ship), else the installed share folder when that has them, else the
    // program folder, so that messages about missing files name the place looked at first.
    static QString path();
    // A file or folder below path().
    static QString filePath(const QString& relative);

    // The share folder's path relative to the program folder.
    static constexpr const char* kInstalledRelative = "../share/pellora-rorare";
};

}  // namespace plj::client
