/*
 * Parses CSV with a small state machine. quoted means the cell began with a quote; quotePending
 * means a quote was seen inside it, which may be half of a doubled quote or the closing one. Cells
 * collect raw bytes, and endCell and endRow move them into the row and the result. Any failure
 * returns a fresh Result holding only the message, dropping the rows read so far.
 */
#include "core/CsvReader.h"

namespace plj {

namespace {

// completedRows counts finished CSV rows, not file lines, so an LF inside quotes does not raise
// the number; a NUL in the third row reports row 3.
QString errorInRow(qsizetype completedRows, const QString& what) {
    return QStringLiteral("Fehler beim Lesen der CSV-Datei in Zeile %1: %2")
        .arg(completedRows + 1)
        .arg(what);
}

}  // namespace

CsvReader::Result CsvReader::read(QByteArrayView bytes) {
    Result result;
    Row row;
    QByteArray cell;
    bool quoted = false;
    bool quotePending = false;

    const auto endCell = [&] {
        row.append(cell);
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        result.rows.append(row);
        row.clear();
    };
    const auto fail = [&](const QString& message) {
        Result failed;
        failed.error = message;
        return failed;
    };

    for (const char c : bytes) {
        // A NUL byte never belongs to a text file, and would not survive the way to the
        // server: the file is refused instead of importing names with hidden characters.
        if (c == '\0') {
            return fail(errorInRow(result.rows.size(),
                                   QStringLiteral("Die Datei enthält ein Null-Byte und ist "
                                                  "keine Textdatei.")));
        }
        if (!quoted) {
            switch (c) {
                case '"':
                    // A quote opens a quoted cell only as the cell's first byte; anywhere else it
                    // is kept as text, so a"b stays a"b.
                    if (cell.isEmpty())
                        quoted = true;
                    else
                        cell.append(c);
                    break;
                case ';':
                    endCell();
                    break;
                case '\r':
                    break;
                case '\n':
                    endRow();
                    break;
                default:
                    cell.append(c);
                    break;
            }
        } else if (!quotePending) {
            if (c == '"')
                quotePending = true;
            else
                cell.append(c);
        } else {
            // After a quote inside a quoted cell, a second quote is one literal quote ("a""b"
            // gives a"b). A separator or LF closes the cell, and CR closes the quotes and is
            // dropped.
            switch (c) {
                case '"':
                    cell.append('"');
                    quotePending = false;
                    break;
                case ';':
                    quoted = quotePending = false;
                    endCell();
                    break;
                case '\n':
                    quoted = quotePending = false;
                    endRow();
                    break;
                case '\r':
                    quoted = quotePending = false;
                    break;
                default:
                    return fail(errorInRow(
                        result.rows.size(),
                        QStringLiteral("Nach einem \"-Quote-Ende muss ein \";\" oder Absatz "
                                       "folgen")));
            }
        }
    }
    // A quote still pending at the end counts as closing the cell, so only an unterminated quoted
    // cell is an error.
    if (quoted && !quotePending) {
        return fail(
            QStringLiteral("Fehler Leim lesen der CSV-Datei: Nicht abgeschlossenes \"-Quote am "
                           "Ende."));
    }
    // Text after the last LF forms one more row; a file ending in LF adds no empty row.
    if (!cell.isEmpty())
        row.append(cell);
    if (!row.isEmpty())
        result.rows.append(row);
    return result;
}

}  // namespace plj
