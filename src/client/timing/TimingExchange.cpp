/*
 * Moves data between this program and the timing system through files in one shared folder. Start
 * lists are appended to the start list file by rewriting the whole file. The result file is read
 * line by line and checked completely. It is then split into one run file per run under the
 * event's subfolder, and emptied only if the timing system added nothing in the meantime. Each run
 * file begins with a fixed prefix: the first byte is 'N' or 'I' (imported), followed by a
 * day-number time and a title. readRunFile and getRuns parse these files, and markImported sets
 * the first byte to 'I'.
 */
#include "client/timing/TimingExchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

#include "client/timing/DosCharset.h"
#include "client/timing/TimingRecords.h"

namespace plj::client {

namespace {

const QString kUnreadable = QStringLiteral(
    "Datensatz nicht lesbar. Bitte Exportdatei löschen und erneut von Zeitmessung "
    "exportieren.");
const QString kNoAccess = QStringLiteral(
    "Zugriff auf Austauschdatei nicht möglich. Evtl. schreibt die Zeitmessung gerade Daten.");

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves the old file whole. error must not be null.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("Datei \"%1\" kann nicht geschrieben werden: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

// The whole file when it is not larger than the bound.
std::optional<QByteArray> readBounded(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Datei \"%1\" kann nicht gelesen werden: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    // Example: a 20 MB file is refused with "größer als 16 MB", because kMaxFileBytes is 16 * 1024
    // * 1024 and the message divides it by 1024 * 1024.
    if (file.size() > TimingExchange::kMaxFileBytes) {
        *error = QStringLiteral("Datei \"%1\" ist größer als %2 MB.")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(TimingExchange::kMaxFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    return file.readAll();
}

// One line of at most the record bound (plus one byte to tell a longer one).
QByteArray readRecord(QFile& file) {
    return file.readLine(timing::kMaxRecordBytes + 2);
}

bool tooLong(const QByteArray& line) {
    // A line longer than the bound that does not end in a newline was cut off by readRecord. A
    // last line without a newline that fits the bound still passes.
    return line.size() > timing::kMaxRecordBytes && !line.endsWith('\n');
}

QString withIssues(const QString& text, const QList<TTimingIssue>& issues) {
    QString out = text;
    for (const TTimingIssue& issue : issues)
        out += QLatin1Char('\n') + issue.message();
    return out;
}

}  // namespace

TimingExchange::TimingExchange(QString folder, int eventId)
    : folder_(std::move(folder)), eventId_(eventId) {}

QString TimingExchange::runFolder() const {
    // The subfolder is named by the absolute event id, so events -42 and 42 share the subfolder
    // "42".
    return QDir(folder_).filePath(QString::number(std::abs(eventId_)));
}

QString TimingExchange::startListPath() const {
    return QDir(folder_).filePath(QString::fromLatin1(kStartListFile));
}

QString TimingExchange::resultFilePath() const {
    return QDir(folder_).filePath(QString::fromLatin1(kResultFile));
}

bool TimingExchange::exportTimingList(int timingId, int highestHeat,
                                      const QList<TTimingExportHeat>& heats, const QDateTime& now,
                                      QString* error) const {
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir()) {
        *error = QStringLiteral(
            "Der Austauschordner der Zeitmessung ist nicht eingestellt oder "
            "nicht vorhanden.");
        return false;
    }
    QByteArray records;
    for (const TTimingExportHeat& heat : heats)
        records += timing::startListHeat(timingId, highestHeat, heat, now);
    // When no heat produced records, the start list file is left untouched and the call counts as
    // a success.
    if (records.isEmpty())
        return true;
    QByteArray content;
    // An existing start list that is unreadable or larger than kMaxFileBytes stops the export, so
    // it is never replaced by the new records alone.
    if (QFileInfo::exists(startListPath())) {
        const std::optional<QByteArray> old = readBounded(startListPath(), error);
        if (!old)
            return false;
        content = *old;
    }
    return writeWhole(startListPath(), content + records, error);
}

TimingExchange::SplitResult TimingExchange::splitTimingImportFile() const {
    SplitResult result;
    // No folder, or no result file, keeps the default status NoFile.
    if (folder_.isEmpty() || !QFileInfo::exists(resultFilePath()))
        return result;
    QFile file(resultFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = SplitResult::Status::Failed;
        result.error = kNoAccess;
        return result;
    }
    // A zero-byte file gives status Empty, and nothing is written.
    if (file.size() == 0) {
        result.status = SplitResult::Status::Empty;
        return result;
    }

    struct PendingRun {
        timing::RunHeader header;
        QByteArray records;
    };
    // Keyed by file name: a run that comes twice keeps its later copy.
    QMap<QString, PendingRun> runs;
    QString current;
    bool currentValid = false;
    // consumed counts the bytes read, so the file is emptied later only if its size still equals
    // this count.
    qint64 consumed = 0;
    int lineNo = 0;
    auto refuse = [&](const QString& text) { result.issues.append({lineNo, text}); };
    // The loop ends at the end of the file or after kMaxIssues issues. Oversize, an overlong line
    // and a non-header first line stop it at once.
    while (!file.atEnd() && result.issues.size() < kMaxIssues) {
        const QByteArray line = readRecord(file);
        ++lineNo;
        consumed += line.size();
        if (consumed > kMaxFileBytes) {
            refuse(QStringLiteral("Austauschdatei ist größer als %1 MB")
                       .arg(kMaxFileBytes / (1024 * 1024)));
            break;
        }
        if (tooLong(line)) {
            refuse(QStringLiteral("Datensatz länger als %1 Zeichen").arg(timing::kMaxRecordBytes));
            break;
        }
        QString error;
        if (timing::isRunHeaderStart(line)) {
            const std::optional<timing::RunHeader> header = timing::parseRunHeader(line, &error);
            // After a bad header, the following result records are not kept. That header's issue
            // fails the whole file in any case.
            currentValid = header.has_value();
            if (!header) {
                refuse(error);
                continue;
            }
            current = timing::runFileName(header->timingId, header->heatNo);
            // A header for a run already seen replaces it with an empty record list, so only the
            // records of the later copy are kept.
            runs[current] = PendingRun{*header, {}};
        } else if (lineNo == 1) {
            refuse(QStringLiteral("Die Datei beginnt nicht mit dem Kopfsatz eines Laufs"));
            break;
        } else if (!timing::parseResultRecord(line, &error)) {
            refuse(error);
        } else if (currentValid) {
            runs[current].records += line;
        }
    }
    // Any issue fails the whole file before anything is written, and the result file is left as it
    // is.
    if (!result.issues.isEmpty()) {
        result.status = SplitResult::Status::Failed;
        result.error = withIssues(kUnreadable, result.issues);
        return result;
    }
    // Closed before the run files are written and before the result file is reopened for emptying.
    file.close();

    if (!runs.isEmpty() && !QDir().mkpath(runFolder())) {
        result.status = SplitResult::Status::Failed;
        result.error = QStringLiteral("Ordner \"%1\" kann nicht angelegt werden.")
                           .arg(QDir::toNativeSeparators(runFolder()));
        return result;
    }
    // QMap iterates in key order, so the run files are written in file-name order.
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        const QString path = QDir(runFolder()).filePath(it.key());
        const QByteArray content =
            timing::runFilePrefix(false, it->header.time, it->header.title) + it->records;
        QFile existing(path);
        // The first byte holds the imported mark and is left out of the comparison, so a run split
        // again with the same content keeps its 'I'.
        if (existing.open(QIODevice::ReadOnly) && existing.size() == content.size() &&
            existing.readAll().mid(1) == content.mid(1)) {
            continue;  // the same run again: its file and its imported mark stay
        }
        existing.close();
        QString error;
        // A failed write stops here. Earlier run files are already written and the result file is
        // not emptied, so the next pass splits it again.
        if (!writeWhole(path, content, &error)) {
            result.status = SplitResult::Status::Failed;
            result.error = error;
            return result;
        }
        ++result.runsWritten;
    }

    // Emptied only when the timing system has not added to it since it was read; otherwise
    // the next pass splits it again (the runs already written then stay unchanged). The file
    // keeps its identity, because the timing system may hold it open.
    QFile again(resultFilePath());
    // If the file cannot be opened, or has grown since it was read, it stays as it is and the
    // status is still Split.
    if (again.open(QIODevice::ReadWrite) && again.size() == consumed)
        again.resize(0);
    result.status = SplitResult::Status::Split;
    return result;
}

TTimingImportHeat TimingExchange::readRunFile(const QString& path) {
    TTimingImportHeat run;
    run.path = path;
    // The timing id and heat come only from the file name; a name that does not parse leaves them
    // as TTimingImportHeat sets them.
    timing::parseRunFileName(QFileInfo(path).fileName(), &run.timingId, &run.heatNo);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        run.issues.append(
            {0, QStringLiteral("Datei kann nicht gelesen werden: ") + file.errorString()});
        return run;
    }
    if (file.size() > kMaxFileBytes) {
        run.issues.append(
            {0, QStringLiteral("Datei ist größer als %1 MB").arg(kMaxFileBytes / (1024 * 1024))});
        return run;
    }
    // Prefix layout: byte 0 is the mark, bytes 1 to 8 are a little-endian double day number, and
    // from byte 9 come kTitleBytes of title. The prefix must end with CR LF.
    const QByteArray prefix = file.read(timing::kRunPrefixBytes);
    if (prefix.size() != timing::kRunPrefixBytes || (prefix[0] != 'N' && prefix[0] != 'I') ||
        !prefix.endsWith("\r\n")) {
        run.issues.append({1, QStringLiteral("Dateikopf nicht lesbar")});
        return run;
    }
    run.imported = prefix[0] == 'I';
    run.runTime = timing::fromDayNumber(qFromLittleEndian<double>(prefix.constData() + 1));
    QByteArray title = prefix.mid(9, timing::kTitleBytes);
    // The title field is padded: its text ends at the first zero byte and is then converted with
    // fromDos and trimmed.
    if (const qsizetype zero = title.indexOf('\0'); zero >= 0)
        title.truncate(zero);
    run.title = timing::fromDos(title).trimmed();

    int lineNo = 1;
    while (!file.atEnd() && run.issues.size() < kMaxIssues) {
        const QByteArray line = readRecord(file);
        ++lineNo;
        if (tooLong(line)) {
            run.issues.append(
                {lineNo,
                 QStringLiteral("Datensatz länger als %1 Zeichen").arg(timing::kMaxRecordBytes)});
            break;
        }
        QString error;
        std::optional<TTimingExportParticipant> record = timing::parseResultRecord(line, &error);
        if (!record) {
            run.issues.append({lineNo, error});
            // An unreadable record is noted and skipped. The run still lists its readable
            // participants, and the import refuses any run that has issues.
            continue;
        }
        record->line = lineNo;
        run.participants.append(*record);
    }
    return run;
}

QList<TTimingImportHeat> TimingExchange::getRuns() const {
    QList<TTimingImportHeat> runs;
    const QDir dir(runFolder());
    if (folder_.isEmpty() || !dir.exists())
        return runs;
    // Only *.tmp files whose names parseRunFileName accepts are read, in name order.
    for (const QString& name : dir.entryList({QStringLiteral("*.tmp")}, QDir::Files, QDir::Name)) {
        int id = 0;
        int heat = 0;
        if (timing::parseRunFileName(name, &id, &heat))
            runs.append(readRunFile(dir.filePath(name)));
    }
    // A stable sort by run time, descending, keeps name order among runs with equal times.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TTimingImportHeat& a, const TTimingImportHeat& b) {
                         return a.runTime > b.runTime;
                     });
    return runs;
}

// Rewrites the whole file with only the first byte set to 'I'. An empty, unreadable or oversized
// file is refused, with error set.
bool TimingExchange::markImported(const QString& path, QString* error) {
    std::optional<QByteArray> content = readBounded(path, error);
    if (!content)
        return false;
    if (content->isEmpty()) {
        *error = QStringLiteral("Laufdatei ist leer.");
        return false;
    }
    (*content)[0] = 'I';
    return writeWhole(path, *content, error);
}

}  // namespace plj::client
