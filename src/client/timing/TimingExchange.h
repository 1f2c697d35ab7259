#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "client/timing/TimingTypes.h"

namespace plj::client {

// The exchange folder shared with the timing system: start lists are appended to
// "COM_ZPL.TXT"; finished runs are read from "COM_ZDT.TXT" and split into one run file each
// in the event's run folder (a subfolder named by the event id), from where they are imported.
class TimingExchange {
public:
    static constexpr char kStartListFile[] = "COM_ZPL.TXT";
    static constexpr char kResultFile[] = "COM_ZDT.TXT";
    // Exchange and run files are a few kilobytes; anything much larger is not of this format
    // and is refused rather than read into memory.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // Reading stops after this many unreadable records.
    static constexpr int kMaxIssues = 10;

    TimingExchange(QString folder, int eventId);

    QString folder() const { return folder_; }
    QString runFolder() const;
    QString startListPath() const;
    QString resultFilePath() const;

    // Appends the heats to the start list file (nothing for a heat without participants). The
    // file is replaced as a whole, so the timing system never reads half a start list.
    bool exportTimingList(int timingId, int highestHeat, const QList<TTimingExportHeat>& heats,
                          const QDateTime& now, QString* error) const;

    struct SplitResult {
        enum class Status { NoFile, Empty, Split, Failed };
        Status status = Status::NoFile;
        int runsWritten = 0;  // new or changed run files
        QString error;        // Failed: what the user is told, issues included
        QList<TTimingIssue> issues;
    };
    // Splits the result file into run files and empties it. An unreadable record refuses the
    // whole file: no run is written and the file stays as it is, so that the user can delete
    // it and export again from the timing system. A run already split with the same content
    // keeps its file (and so its imported mark).
    SplitResult splitTimingImportFile() const;

    // Every run file of the run folder, newest first.
    QList<TTimingImportHeat> getRuns() const;
    static TTimingImportHeat readRunFile(const QString& path);
    static bool markImported(const QString& path, QString* error);

private:
    QString folder_;
    int eventId_;
};

}  // namespace plj::client
