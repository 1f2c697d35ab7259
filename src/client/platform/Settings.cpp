/*
 * Forwards each settings call to the plj INI functions with the settings file path. The path is
 * worked out again from the program folder on every call, so a ProgramFolder override takes effect
 * at once.
 */
#include "client/platform/Settings.h"

#include "client/platform/ProgramFolder.h"
#include "core/IniHandler.h"
#include "core/desktop/SettingsLocation.h"

namespace plj::client {

// The result can change between calls when the program folder is overridden.
QString settingsFilePath() {
    return SettingsLocation::filePath(ProgramFolder::path());
}

// plj:: picks the functions that take a file path; inside this namespace the unqualified name
// finds only these wrappers.
QString ReadIniStr(const QString& section, const QString& key, const QString& def) {
    return plj::ReadIniStr(settingsFilePath(), section, key, def);
}

void WriteIniStr(const QString& section, const QString& key, const QString& value) {
    plj::WriteIniStr(settingsFilePath(), section, key, value);
}

int ReadIniInteger(const QString& section, const QString& key, int def) {
    return plj::ReadIniInteger(settingsFilePath(), section, key, def);
}

void WriteIniInteger(const QString& section, const QString& key, int value) {
    plj::WriteIniInteger(settingsFilePath(), section, key, value);
}

void RemoveIniItem(const QString& section, const QString& key) {
    plj::RemoveIniItem(settingsFilePath(), section, key);
}

void ResetIniSection(const QString& section) {
    plj::ResetIniSection(settingsFilePath(), section);
}

}  // namespace plj::client
