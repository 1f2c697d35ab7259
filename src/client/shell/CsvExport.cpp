/*
 * Turns a list view's captions and top-level rows into semicolon-separated, Windows-1252 CSV text
 * and writes it to a file through QSaveFile. exportCsvFile optionally asks for the path, calls
 * csvOfListView, writes the result, remembers the file for the next dialog's folder and can open
 * it with executeFile. csvOfListView builds every field through csvField, which localises, quotes
 * and encodes it. With autodetectResults, cells in result columns are normalised by
 * detectedResultText. A certificate column index both inserts an extra column and filters rows.
 */
#include "client/shell/CsvExport.h"

#include "client/platform/Prompter.h"
#include "client/platform/ShellOpener.h"
#include "client/results/ResultCompare.h"
#include "client/results/ResultText.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "core/CodePage.h"
#include "core/UserLocale.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>
#include <QTreeWidget>

namespace plj::client {

namespace {

constexpr char kCertColumn[] = "Urkundenplatzierung";

// The file last written by the CSV export; the next file dialog starts in its folder.
QString& lastCsvFile() {
    // Empty until the first successful export; it then holds the last written path.
    static QString file;
    return file;
}

// A number in the shortest form that reads back the same, with the user's separator.
QString shortestNumber(double value) {
    // For example 12.5 gives "12.5", and a comma separator turns it into "12,5"; 'f' never yields
    // exponent notation.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return text.replace(QLatin1Char('.'), plj::UserLocale::decimalSeparator());
}

// A cell as written with result detection: a rank or a points value as its number, other
// distances and times with two decimals; text that is no result stays as it is.
QString detectedResultText(const QString& text) {
    plj::ws::ResultType result;
    bool isPoints = false;
    // Text that StringToResult does not accept as a result is returned unchanged.
    if (!StringToResult(text, plj::ws::ResultValueType::Info, result, false, isPoints)) {
        return text;
    }
    const double value = resultToFloat(result);
    // Ranks, and distances that StringToResult flagged as points, keep their shortest form; every
    // other result gets exactly two decimals.
    if (result.Type_ == plj::ws::ResultValueType::Rank ||
        (result.Type_ == plj::ws::ResultValueType::Distance && isPoints)) {
        return shortestNumber(value);
    }
    return plj::UserLocale::formatFixed(value, 2);
}

// The extension with its dot (".csv"), empty when the name has none.
QString extensionOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    // QFileInfo::suffix takes the part after the last dot, so "a.tar.gz" gives ".gz" and "README"
    // gives an empty string.
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

void appendField(QByteArray& out, bool& first, const QString& text) {
    // The separator goes before every field but the first; callers reset first at the start of
    // each row.
    if (!first) {
        out += ';';
    }
    first = false;
    out += csvField(text);
}

// A tree widget's own caption text (its model shows a number for a column without one).
QString captionOf(const QTreeView& view, int column) {
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&view)) {
        const QTreeWidgetItem* header = tree->headerItem();
        // A tree widget without a header item yields an empty caption.
        return header != nullptr ? header->text(column) : QString();
    }
    return view.model()->headerData(column, Qt::Horizontal).toString();
}

}  // namespace

QString makeSafeFileName(const QString& name) {
    QString result = name;
    for (QChar& c : result) {
        // For example "U14 m/w" becomes "U14_m_w".
        if (QStringLiteral("<>?\":|\\/* ").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    return result;
}

QByteArray csvField(const QString& text) {
    // Escaping is decided on the localised text, so a placeholder that expands to a ";" still gets
    // quoted; for example a;"b" becomes "a;""b""".
    QString value = replaceLanguageString(text);
    if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('\r')) ||
        value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('"'))) {
        value.replace(QLatin1String("\""), QLatin1String("\"\""));
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    return plj::CodePage::windows1252().encode(value);
}

bool writeStringCsvEscaped(QIODevice& out, const QString& text) {
    const QByteArray bytes = csvField(text);
    // A short write counts as a failure too.
    return out.write(bytes) == bytes.size();
}

QByteArray csvOfListView(const QTreeView& view, int certCol, bool autodetectResults) {
    // The default layout takes captions from the view and treats every column after the first as a
    // result column.
    return csvOfListView(view, certCol, autodetectResults, CsvColumns());
}

QByteArray csvOfListView(const QTreeView& view, int certCol, bool autodetectResults,
                         const CsvColumns& layout) {
    const QStringList& captions = layout.captions;
    const auto isResult = [&](int column) {
        // Without explicit result columns, column 0 (the name column) is never parsed as a result.
        return layout.resultColumns ? layout.resultColumns->contains(column) : column > 0;
    };
    QByteArray out;
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) {
        // Without a model even the caption line is left out and the output is empty.
        return out;
    }
    const QModelIndex root = view.rootIndex();
    const int columns = model->columnCount(root);
    // The localised team-member word that is looked for in captions when a certificate column is
    // given.
    const QString teamMember =
        replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%mitglied"));

    bool first = true;
    for (int column = 0; column < columns; ++column) {
        QString caption = captionOf(view, column);
        if (!captions.isEmpty()) {
            // Captions take precedence over the view; a column beyond the list gets an empty
            // caption because value returns a default.
            caption = captions.value(column);
            if (column == certCol) {
                appendField(out, first, QString::fromLatin1(kCertColumn));
            }
        } else if (certCol >= 0) {
            if (column == certCol) {
                appendField(out, first, QString::fromLatin1(kCertColumn));
            }
            if (column == 0) {
                caption = QStringLiteral("Team");
            } else {
                // Only the first occurrence of the team-member word is replaced, and only when the
                // localised word is not empty.
                const QString localised = replaceLanguageString(caption);
                const qsizetype at = localised.indexOf(teamMember);
                if (at >= 0 && !teamMember.isEmpty()) {
                    caption = QString(localised).replace(at, teamMember.size(),
                                                         QStringLiteral("Teammitglied"));
                }
            }
        }
        appendField(out, first, caption);
    }
    // The caption line is ended even when the model has no columns.
    out += "\r\n";

    for (int row = 0; row < model->rowCount(root); ++row) {
        // A row whose certificate cell is empty gets no certificate; a row without that cell
        // at all keeps its place. (Testing the column after it instead dropped every pupil
        // without team members from a one-result compilation.)
        if (certCol >= 0 && certCol < columns) {
            const QVariant certificate = model->index(row, certCol, root).data();
            if (certificate.isValid() && certificate.toString().isEmpty()) {
                continue;
            }
        }
        first = true;
        for (int column = 0; column < columns; ++column) {
            QString value = model->index(row, column, root).data().toString();
            if (autodetectResults && isResult(column)) {
                value = detectedResultText(value);
            }
            // The certificate column repeats the value of the cell at certCol just before that
            // cell, matching the extra caption added in the header.
            if (column == certCol) {
                appendField(out, first, value);
            }
            appendField(out, first, value);
        }
        out += "\r\n";
    }
    return out;
}

bool exportCsvFile(const QString& fileName, const QTreeView& view, int CertCol, bool promptForFile,
                   bool autodetectResults, bool executeAfterwards, const CsvColumns& layout) {
    QString path = fileName;
    if (promptForFile) {
        Prompter::FileRequest request;
        request.caption = QStringLiteral("Speichern unter");
        const QString previousFolder = QFileInfo(lastCsvFile()).absolutePath();
        // The previous folder is offered only when an earlier export exists and its folder is
        // still there; otherwise the dialog chooses its own start.
        if (!lastCsvFile().isEmpty() && QDir(previousFolder).exists()) {
            request.directory = previousFolder;
        }
        // For example "Ergebnisse U14" is proposed as "Ergebnisse_U14.csv".
        request.fileName = makeSafeFileName(fileName) + QStringLiteral(".csv");
        request.filter = QStringLiteral("csv-Dateien (*.csv)");
        request.defaultSuffix = QStringLiteral("csv");
        request.confirmOverwrite = true;
        const std::optional<QString> chosen = prompter().saveFile(view.window(), request);
        // Cancelling the dialog returns false without writing or reporting anything.
        if (!chosen) {
            return false;
        }
        path = *chosen;
    }

    QSaveFile file(path);
    const QByteArray text = csvOfListView(view, CertCol, autodetectResults, layout);
    // QSaveFile writes to a temporary file, and only commit replaces the target; a failed open,
    // short write or failed commit all lead to the report below.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        // Discards the temporary file so the existing target stays untouched.
        file.cancelWriting();
        AddException(0, {},
                     QStringLiteral("Datei konnte nicht auf den Datenträger geschrieben werden. "
                                    "Ggf. ist die Datei in einem anderen Programm geöffnet."),
                     QStringLiteral("csv-Export"), view.window());
        return false;
    }
    // Only a successful write moves the folder proposed next time.
    lastCsvFile() = path;
    if (executeAfterwards) {
        // Whether opening worked does not change the result, since executeFile reports its own
        // failure.
        executeFile(path);
    }
    return true;
}

bool executeFile(const QString& fileName) {
    if (shellOpener().openFile(fileName)) {
        return true;
    }
    // The message names the file's extension, for example ".csv", and has no parent window.
    AddException(0, {},
                 QStringLiteral("Datei konnte nicht geöffnet werden. Stellen Sie sicher, dass ein "
                                "Programm zum Öffnen von ") +
                     extensionOf(fileName) + QStringLiteral("-Dateien eingerichtet ist."),
                 QStringLiteral("Datei anzeigen"), nullptr);
    return false;
}

}  // namespace plj::client
