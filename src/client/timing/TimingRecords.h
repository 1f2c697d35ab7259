#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "client/timing/TimingTypes.h"
#include "protocol/types/ResultTypes.h"

// The records of the timing system's exchange format: every field has a fixed width, is padded
// with blanks or cut, and ends with a TAB; every record ends with CR LF. Readers are strict: a
// record that does not have the expected shape is refused with a reason and nothing is taken
// from it.
namespace plj::client::timing {

// A longer line is not a record of this format; readers stop there instead of reading on.
inline constexpr int kMaxRecordBytes = 1024;
// Width of the run title kept from a header.
inline constexpr int kTitleBytes = 46;

// The value padded with blanks or cut to width, followed by a TAB.
QByteArray field(const QByteArray& value, int width);

// A start-list heat: the header and one record per participant, leaving out empty lanes.
// Empty when no participant remains.
QByteArray startListHeat(int timingId, int highestHeat, const TTimingExportHeat& heat,
                         const QDateTime& now);
bool isEmptyLane(const TTimingExportParticipant& participant);

// What the client keeps of a run's header record.
struct RunHeader {
    int timingId = 0;
    int heatNo = 0;
    QByteArray title;  // DOS bytes, trailing blanks removed, at most kTitleBytes
    QDateTime time;
};

// line: one record including its CR LF.
std::optional<RunHeader> parseRunHeader(const QByteArray& line, QString* error);
bool isRunHeaderStart(const QByteArray& bytes);
std::optional<TTimingExportParticipant> parseResultRecord(const QByteArray& line, QString* error);
// The result text of a run record: a time "HH:MM:SS.zzz" or an info code ("a", "b", "d",
// "n"). No result (and no error) for a blank text or an unknown code; an error for a time
// with anything but digits and blanks where digits belong.
std::optional<ws::ResultType> decodeTimingResult(const QByteArray& text, QString* error);

// Run file names hold only the two numbers parsed from the header, so nothing taken from the
// file can lead outside the run folder.
QString runFileName(int timingId, int heatNo);
bool parseRunFileName(const QString& name, int* timingId, int* heatNo);

// The run file's first line: flag byte, date-time as days since 30.12.1899, title, CR LF.
inline constexpr int kRunPrefixBytes = 1 + 8 + kTitleBytes + 2;
QByteArray runFilePrefix(bool imported, const QDateTime& time, const QByteArray& title);
double toDayNumber(const QDateTime& time);
QDateTime fromDayNumber(double days);

}  // namespace plj::client::timing
