#pragma once

#include <QString>

namespace plj {

// Where the settings file "PLJsettings.ini" lies. Client and launcher share it, so both use
// this rule; the path is computed afresh on every call and nothing is cached.
class SettingsLocation {
public:
    static constexpr const char* kFileName = "PLJsettings.ini";
    static constexpr const char* kSeedFileName = "options.ini";
    static constexpr const char* kFolderName = "PelloraRorare";

    // The rule for the user's configuration folder (GenericConfigLocation, which honours
    // XDG_CONFIG_HOME) and the program's own folder.
    static QString filePath(const QString& programDir);

    // The rule itself. When commonFolder exists, the file is commonFolder/PelloraRorare/
    // PLJsettings.ini: used when present, otherwise seeded from programDir/options.ini
    // (never overwriting), otherwise created empty. When the folder is missing or the file
    // cannot be made there, the file beside the program is used.
    static QString filePath(const QString& commonFolder, const QString& programDir);
};

}  // namespace plj
