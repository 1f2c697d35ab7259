#pragma once

#include <QString>

// The settings operations used throughout the programs. Each call opens the file, does one
// operation and closes it again: nothing is cached, and a write is on disk when the call
// returns. A missing or unreadable file reads as the defaults; a write to a missing file
// creates it (not its folder). The file format is described in IniFile.
namespace plj {

// The stored string, or def when the file, the section or the key is missing.
QString ReadIniStr(const QString& file, const QString& section, const QString& key,
                   const QString& def);
void WriteIniStr(const QString& file, const QString& section, const QString& key,
                 const QString& value);

// The stored integer (decimal, optionally signed), or def when missing, not a number or out
// of range.
int ReadIniInteger(const QString& file, const QString& section, const QString& key, int def);
void WriteIniInteger(const QString& file, const QString& section, const QString& key, int value);

void RemoveIniItem(const QString& file, const QString& section, const QString& key);
// Deletes every key of the section; the section header stays.
void ResetIniSection(const QString& file, const QString& section);

}  // namespace plj
