/*
 * Reads a custom column CSV file and matches it against a cup's columns and athletes. read decodes
 * the rows: the first row's cells from the third on name the columns, and each later row gives a
 * given name, a surname and values. recognise maps the column names to cup column ids. match finds
 * the athlete of each row among the completed athletes and then the pending ones. cells pairs one
 * row's values with the recognised ids. messages collect what the user should check.
 */
#include "client/cups/CustomColImport.h"

#include <set>

#include "core/CsvEncoding.h"
#include "core/CsvReader.h"

namespace plj::client {

using namespace plj::ws;

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Both sides are trimmed; an athlete without a Name fits only a row whose two names trim to empty.
bool fits(const CupAthleteType& athlete, const CustomColRow& row) {
    const QString given = athlete.Name ? athlete.Name->givenName.trimmed() : QString();
    const QString sur = athlete.Name ? athlete.Name->surName.trimmed() : QString();
    return given == row.givenName.trimmed() && sur == row.surName.trimmed();
}

}  // namespace

CustomColImport::File CustomColImport::read(const QByteArray& bytes) {
    File file;
    const QByteArrayView content = CsvEncoding::withoutByteOrderMark(bytes);
    // The encoding is detected on the full bytes, while the reader parses the content without the
    // byte order mark.
    const CsvEncoding::Kind encoding = CsvEncoding::detect(bytes);
    const CsvReader::Result csv = CsvReader::read(content);
    if (!csv.ok()) {
        file.error = csv.error;
        return file;
    }
    if (csv.rows.isEmpty()) {
        file.error = QStringLiteral("Leere Datei");
        return file;
    }
    const auto text = [&](const QByteArray& cell) { return CsvEncoding::decode(cell, encoding); };
    const CsvReader::Row& header = csv.rows.front();
    // The first two header cells are the name columns and are not imported.
    for (qsizetype i = 2; i < header.size(); ++i)
        file.columns << text(header[i]);
    for (qsizetype line = 1; line < csv.rows.size(); ++line) {
        const CsvReader::Row& cells = csv.rows[line];
        if (cells.size() < 2) {
            file.messages << QStringLiteral("In Zeile %1 ist kein vollständiger Name angegeben.")
                                 .arg(line + 1);
            continue;
        }
        CustomColRow row{text(cells[0]), text(cells[1]), {}};
        for (qsizetype i = 2; i < cells.size(); ++i)
            row.values << text(cells[i]);
        file.rows << row;
    }
    return file;
}

std::vector<int> CustomColImport::recognise(const QStringList& columns,
                                            const getCustomCupColumnsResponse& cupColumns,
                                            QStringList& messages) {
    std::vector<int> ids;
    for (const QString& name : columns) {
        int id = 0;
        for (const CustomColumnType& column : cupColumns) {
            // The names must be equal; the first cup column with that name wins. An unknown name
            // gets id 0, so ids stays parallel to columns.
            if (column.Name == name) {
                id = column.ID;
                break;
            }
        }
        messages << (id != 0
                         ? QStringLiteral("Spalte %1 erkannt.").arg(quoted(name))
                         : QStringLiteral("Spalte %1 nicht im Cup gefunden.").arg(quoted(name)));
        ids.push_back(id);
    }
    return ids;
}

std::vector<CustomColImport::Write> CustomColImport::match(
    const QList<CustomColRow>& rows, const std::vector<CupAthleteType>& completed,
    const std::vector<CupAthleteType>& pending, QStringList& messages) {
    std::vector<Write> writes;
    std::set<int> taken;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CustomColRow& row = rows[i];
        const QString name = quoted(row.givenName + QLatin1Char(' ') + row.surName);
        // candidate starts as the first athlete that fits. A second fit reports the duplicate
        // once; the search then moves candidate on only while the current one is already taken by
        // an earlier row.
        int candidate = 0;
        bool reported = false;
        for (const auto* list : {&completed, &pending}) {
            for (const CupAthleteType& athlete : *list) {
                if (!fits(athlete, row))
                    continue;
                if (candidate == 0) {
                    candidate = athlete.AthleteID;
                    continue;
                }
                if (!reported) {
                    messages << name +
                                    QStringLiteral(
                                        " konnte nicht eindeutig zugeordnet werden. Ggf. gibt es "
                                        "den Namen mehrfach im Cup. Bitte manuell die Zuordnung "
                                        "prüfen.");
                    reported = true;
                }
                // Two athletes with the same name and two rows with that name: the first row takes
                // athlete A, and for the second row A is taken, so candidate moves on to B.
                if (taken.count(candidate) == 0)
                    break;  // the rest of this list; the next list is still looked at
                candidate = athlete.AthleteID;
            }
        }
        if (candidate == 0) {
            messages << name + QStringLiteral(" konnte nicht im Cup gefunden werden.");
            continue;
        }
        // The row is still written to the taken athlete; the message asks for a manual check.
        if (taken.count(candidate) != 0) {
            messages << name +
                            QStringLiteral(
                                " konnte nicht eindeutig zugeordnet werden. Ggf. gibt es den Namen "
                                "mehrfach in der importierten Liste. Bitte manuell die Zuordnung "
                                "prüfen.");
        }
        taken.insert(candidate);
        // Write holds the index into rows, not the row itself.
        writes.push_back(Write{int(i), candidate});
    }
    return writes;
}

CustomInformationsDataTypes CustomColImport::cells(const std::vector<int>& columnIds,
                                                   const QStringList& values) {
    CustomInformationsDataTypes out;
    for (std::size_t i = 0; i < columnIds.size(); ++i) {
        // Unrecognised columns are skipped. A row shorter than the header gives empty strings for
        // its missing values, so those columns are written empty.
        if (columnIds[i] == 0)
            continue;
        const qsizetype at = qsizetype(i);
        out.push_back({columnIds[i], at < values.size() ? values[at] : QString()});
    }
    return out;
}

}  // namespace plj::client
