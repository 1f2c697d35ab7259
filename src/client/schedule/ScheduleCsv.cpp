/*
 * Turns the schedule rows into CSV bytes, writes them to disk and proposes the export file name.
 * encode leaves each field to csvField and adds only the separators and the line breaks. write
 * goes through QSaveFile, which replaces an existing file only when commit succeeds.
 */
#include "client/schedule/ScheduleCsv.h"

#include <QSaveFile>

#include "client/schedule/RunningOrderLink.h"
#include "client/shell/CsvExport.h"
#include "client/shell/Language.h"

namespace plj::client::ScheduleCsv {

QByteArray encode(const std::vector<QStringList>& rows) {
    QByteArray out;
    bool firstLine = true;
    for (const QStringList& row : rows) {
        // CR LF goes before every line but the first, so no line break ends the file; no rows give
        // empty bytes.
        if (!firstLine)
            out += "\r\n";
        firstLine = false;
        bool firstField = true;
        for (const QString& field : row) {
            if (!firstField)
                out += ';';
            firstField = false;
            out += csvField(field);
        }
    }
    return out;
}

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A short write counts as a failure, and cancelWriting discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        return false;
    }
    return true;
}

QString proposedName(bool perTeam, const QString& filterName) {
    QString name = replaceLanguageString(RunningOrderLink::baseName(perTeam));
    if (!filterName.isEmpty())
        name += QLatin1Char('_') + filterName;
    return makeSafeFileName(name) + QStringLiteral(".csv");
}

}  // namespace plj::client::ScheduleCsv
