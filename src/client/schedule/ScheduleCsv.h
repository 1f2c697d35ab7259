#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace plj::client {

// The schedule as a CSV file: fields separated by ";", each written with the shared CSV field
// rule (placeholders expanded, Windows-1252), every line after the header preceded by CR LF
// and no line break at the end.
namespace ScheduleCsv {

QByteArray encode(const std::vector<QStringList>& rows);
// Writes the bytes atomically; false when the file could not be written.
bool write(const QString& path, const QByteArray& bytes);
// The proposed export name: the kind's name, "_" + the age-class filter when filtered, made
// safe for file names, + ".csv".
QString proposedName(bool perTeam, const QString& filterName);

}  // namespace ScheduleCsv

}  // namespace plj::client
