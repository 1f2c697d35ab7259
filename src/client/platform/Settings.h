#pragma once

#include <QString>

// The settings operations of the client on the shared settings file "PLJsettings.ini".
// The file's location is worked out afresh on every call (SettingsLocation, with the
// program folder), and every call opens the file, does one thing and closes it again.
namespace plj::client {

QString settingsFilePath();

QString ReadIniStr(const QString& section, const QString& key, const QString& def);
void WriteIniStr(const QString& section, const QString& key, const QString& value);
int ReadIniInteger(const QString& section, const QString& key, int def);
void WriteIniInteger(const QString& section, const QString& key, int value);
void RemoveIniItem(const QString& section, const QString& key);
void ResetIniSection(const QString& section);

}  // namespace plj::client
