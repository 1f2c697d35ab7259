#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;
class QTreeView;

// The CSV export of list views that many windows offer ("Als csv", "als csv und ausführen"),
// and opening a written file with its program.
namespace plj::client {

// name with each of < > ? " : | \ / * and blank replaced by "_", for proposing a file name.
QString makeSafeFileName(const QString& name);

// One CSV field: the text localised; when it then holds ";", CR, LF or a double quote, every
// double quote doubled and the whole field in double quotes. Windows-1252, no byte order mark.
QByteArray csvField(const QString& text);
// Writes csvField(text) to out; false when writing failed.
bool writeStringCsvEscaped(QIODevice& out, const QString& text);

// The CSV text of a list view (a tree widget or a view over an item model): captions, then
// one row per top-level entry in list order (see exportCsvFile).
// certCol >= 0 adds the certificate column "Urkundenplatzierung" before that column.
QByteArray csvOfListView(const QTreeView& view, int certCol, bool autodetectResults);
// What a layout that names its columns itself tells the export: the first row's captions (one
// per column; the certificate column's caption is still added; empty: the view's), and the
// columns whose cells are read as results (none given: every column after the first).
struct CsvColumns {
    QStringList captions;
    std::optional<QList<int>> resultColumns;
};
QByteArray csvOfListView(const QTreeView& view, int certCol, bool autodetectResults,
                         const CsvColumns& layout);

// Writes the rows of view as a CSV file (";", rows ended by CR LF), atomically: a failure
// never leaves a partial file in place of an existing one. With promptForFile the user
// chooses the file (fileName, made safe, + ".csv" proposed), else fileName is the path.
// Failures are reported ("csv-Export"). With executeAfterwards the file is opened. True when
// the file was written.
bool exportCsvFile(const QString& fileName, const QTreeView& view, int CertCol, bool promptForFile,
                   bool autodetectResults, bool executeAfterwards,
                   const CsvColumns& layout = CsvColumns());

// Opens the file with the program registered for its type; reports a failure ("Datei
// anzeigen"). True when the desktop took it.
bool executeFile(const QString& fileName);

}  // namespace plj::client
