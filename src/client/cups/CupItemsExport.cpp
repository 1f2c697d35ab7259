/*
 * Builds a semicolon-separated CSV file from two cup item tree views and saves it through a file
 * dialog. csv takes the captions from the header of the completed view's model. It then walks the
 * completed view and after it the pending view, skipping top-level rows that are hidden. With
 * entries, each cup item row is followed by its child rows, and every row starts with a completion
 * mark and a tree marker. save asks the Prompter for a path, writes the bytes with QSaveFile and
 * reports a failure through AddException.
 */
#include "client/cups/CupItemsExport.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QSaveFile>
#include <QTreeView>

#include "client/platform/Prompter.h"
#include "client/shell/CsvExport.h"
#include "client/shell/ShellServices.h"

namespace plj::client {

namespace {

// Cells pass through csvField and are joined by ';'; every line ends with CRLF.
QByteArray line(const QStringList& cells) {
    QByteArray out;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ';';
        out += csvField(cells[i]);
    }
    return out + "\r\n";
}

// Reads each column of first's row under first's parent, so the same call serves cup items and
// their child entries.
QStringList rowTexts(const QAbstractItemModel& model, const QModelIndex& first, int columns) {
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << model.index(first.row(), c, first.parent()).data().toString();
    return cells;
}

}  // namespace

QByteArray CupItemsExport::csv(const QTreeView& completed, const QTreeView& pending,
                               bool withEntries) {
    const QAbstractItemModel* header = completed.model();
    const int all = header->columnCount();
    // The last column is "Veranstaltung".
    const int columns = withEntries ? all : all - 1;
    QStringList captions;
    for (int c = 0; c < columns; ++c)
        captions << header->headerData(c, Qt::Horizontal).toString();
    QByteArray out = withEntries
                         ? line(QStringList{QStringLiteral("Zugeordnet"), QString()} + captions)
                         : line(captions);
    for (const QTreeView* view : {&completed, &pending}) {
        const QAbstractItemModel& model = *view->model();
        // "x" marks rows from the completed view, a blank those from the pending view.
        const QString mark = view == &completed ? QStringLiteral("x") : QStringLiteral(" ");
        for (int row = 0; row < model.rowCount(); ++row) {
            // Only top-level rows are checked; every entry under a visible cup item is written.
            if (view->isRowHidden(row, QModelIndex()))
                continue;
            const QModelIndex item = model.index(row, 0);
            if (!withEntries) {
                out += line(rowTexts(model, item, columns));
                continue;
            }
            out += line(QStringList{mark, QStringLiteral("- ")} + rowTexts(model, item, columns));
            for (int child = 0; child < model.rowCount(item); ++child) {
                out += line(QStringList{mark, QStringLiteral("|_")} +
                            rowTexts(model, model.index(child, 0, item), columns));
            }
        }
    }
    return out;
}

bool CupItemsExport::save(QWidget* parent, const QTreeView& completed, const QTreeView& pending,
                          bool withEntries, bool executeAfterwards) {
    Prompter::FileRequest request;
    request.caption = QStringLiteral("csv-Export");
    request.fileName = makeSafeFileName(QStringLiteral("Cup-Teilnehmer")) + QStringLiteral(".csv");
    request.filter = QStringLiteral("csv-Dateien (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    const std::optional<QString> path = prompter().saveFile(parent, request);
    if (!path)
        return false;
    QSaveFile file(*path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv(completed, pending, withEntries)) < 0 ||
        !file.commit()) {
        AddException(0, {}, file.errorString(), QStringLiteral("csv-Export"), parent);
        return false;
    }
    // The file is opened only after a successful commit.
    if (executeAfterwards)
        executeFile(*path);
    return true;
}

}  // namespace plj::client
