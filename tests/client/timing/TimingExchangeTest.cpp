// The exchange files of the timing system: DOS characters, start lists, splitting the result
// file into run files, strict reading of the records and the polling that picks files up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "TimingFixture.h"
#include "client/timing/DosCharset.h"
#include "client/timing/TimingExchange.h"
#include "client/timing/TimingPoller.h"
#include "client/timing/TimingRecords.h"

namespace plj::client::test {
namespace {

using Status = TimingExchange::SplitResult::Status;

// Exercises the timing system exchange: the nine-character translation between Unicode and DOS
// bytes, start lists appended in a fixed-width tab-separated layout, decoding of time and code
// fields, run file names and day numbers, and splitting the result file into one run file per heat
// under a folder named by the event number. readAll, writeAll and listing let each test compare
// folder contents before and after a call, so a refused input can be shown to leave everything
// unchanged. The polling part drives TimingPoller with ManualPollTimer, which fires timeouts only
// when a test advances it.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncating first lets a shorter content fully replace a longer one. A failed ASSERT ends
    // only this helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry below the folder, with sizes, so that a test sees any file made or changed.
QStringList listing(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    // Entries come sorted by name with hidden ones included. A folder is listed with size -1 and
    // then recursively, each inner entry prefixed with the folder name and a slash, as in
    // "exchange/7/_4_1.tmp:<size>".
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        out << info.fileName() + QLatin1Char(':') +
                   QString::number(info.isDir() ? -1 : info.size());
        if (info.isDir()) {
            for (const QString& inner : listing(info.filePath()))
                out << info.fileName() + QLatin1Char('/') + inner;
        }
    }
    return out;
}

TTimingExportParticipant entry(int position, int bib, const QString& given, const QString& surname,
                               const QString& team = QString()) {
    TTimingExportParticipant p;
    p.position = position;
    p.bib = bib;
    p.givenName = given;
    p.surName = surname;
    p.teamName = team;
    return p;
}

TEST(TimingDosCharset, TheNineCharactersAreTranslatedAndOthersPassAsBytes) {
    // Each of the nine characters maps to one byte in both directions.
    EXPECT_EQ(timing::toDos(QStringLiteral("äöüÄÖÜéáß")),
              QByteArray("\x84\x94\x81\x8E\x99\x9A\x82\xA0\xE1"));
    EXPECT_EQ(timing::fromDos(QByteArray("\x84\x94\x81\x8E\x99\x9A\x82\xA0\xE1")),
              QStringLiteral("äöüÄÖÜéáß"));
    // Other characters of one byte pass unchanged both ways; wider ones become "?" so that
    // every field keeps its width.
    EXPECT_EQ(timing::toDos(QStringLiteral("Peña-Ł")), QByteArray("Pe\xF1"
                                                                  "a-?"));
    // A byte outside the nine reads back as the character with the same code, as 0xF1 does here.
    EXPECT_EQ(timing::fromDos(QByteArray("Pe\xF1"
                                         "a")),
              QStringLiteral("Peña"));
}

class TimingFolder : public ::testing::Test {
protected:
    // Each test gets a fresh temporary root holding an empty exchange folder and a neighbour file
    // that the listings then compare.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("exchange")));
        // A neighbour of the exchange folder that nothing may touch.
        writeAll(root_.filePath(QStringLiteral("neighbour.txt")), "keep");
    }
    QString folder() const { return root_.filePath(QStringLiteral("exchange")); }
    QString resultFile() const { return exchange().resultFilePath(); }
    // A new TimingExchange is made on every call, so all state between calls lives in the files.
    TimingExchange exchange() const { return TimingExchange(folder(), kEvent); }

    // The event number, which also names the run folder "7".
    static constexpr int kEvent = 7;
    QTemporaryDir root_;
};

TEST_F(TimingFolder, StartListHeatsAreAppendedInTheFixedLayout) {
    TTimingExportHeat heat;
    heat.heatNo = 2;
    heat.title = QStringLiteral("50 m Mädchen 2/4");
    // Of positions 1 to 4, the second (bib 0, named Leere Bahn) and the third (team Leere Bahn)
    // are empty lanes and are left out. The fourth keeps position 4.
    heat.participants = {
        entry(1, 12, QStringLiteral("Jürgen"), QStringLiteral("Müller, 13"),
              QStringLiteral("Schule Süd")),
        entry(2, 0, QStringLiteral("Leere"), QStringLiteral("Bahn"), QString()),
        entry(3, 7, QStringLiteral("Ana"), QStringLiteral("Groß"), QStringLiteral("Leere Bahn")),
        entry(4, 8, QStringLiteral("Éva"), QStringLiteral("Öztürk"), QString()),
    };
    const QDateTime now(QDate(2026, 6, 14), QTime(9, 5));
    QString error;
    ASSERT_TRUE(exchange().exportTimingList(3, 4, {heat}, now, &error)) << error.toStdString();

    // The title is in DOS bytes padded to 45. The two leading numbers passed to exportTimingList
    // appear as " 3" and "4 " and the heat as " 2", followed by the date as eight digits
    // day-month-year, the time as HH:mm, and the count of written participants, 2, padded to 3,
    // ending in CR LF.
    const QByteArray expectedHeader =
        "B01\tW \tSD \t50  \t" +
        QByteArray(
            "50 m M\x84"
            "dchen 2/4")
            .leftJustified(45) +
        "\t1 \t 3\tEL\t4 \t 2\t    \t14062026\t09:05\t2  \t            \t\r\n";
    // Each record holds the position padded to 3, empty 12- and 3-wide fields, the bib padded to
    // 5, and the surname at 28, given name at 23 and team at 30, all in DOS bytes. A comma in a
    // name is kept as text.
    const QByteArray first = "1  \t            \t   \t12   \t" +
                             QByteArray("M\x81ller, 13").leftJustified(28) + "\t" +
                             QByteArray("J\x81rgen").leftJustified(23) + "\t" +
                             QByteArray(
                                 "Schule S\x81"
                                 "d")
                                 .leftJustified(30) +
                             "\t        \t\r\n";
    // An empty team becomes 30 spaces.
    const QByteArray fourth = "4  \t            \t   \t8    \t" +
                              QByteArray("\x99zt\x81rk").leftJustified(28) + "\t" +
                              QByteArray("\xC9va").leftJustified(23) + "\t" +  // only é is mapped
                              QByteArray().leftJustified(30) + "\t        \t\r\n";
    EXPECT_EQ(readAll(exchange().startListPath()), expectedHeader + first + fourth)
        << "empty lanes are left out and not counted";

    // The second heat goes after the first; a heat of empty lanes only adds nothing.
    heat.heatNo = 3;
    heat.participants = {entry(1, 5, QStringLiteral("Tom"), QStringLiteral("Lang"), QString())};
    // Later exports append to the same start list file instead of replacing it.
    ASSERT_TRUE(exchange().exportTimingList(3, 4, {heat}, now, &error));
    TTimingExportHeat empty;
    empty.heatNo = 4;
    empty.participants = {entry(1, 0, QStringLiteral("Leere"), QStringLiteral("Bahn"), QString())};
    ASSERT_TRUE(exchange().exportTimingList(3, 4, {empty}, now, &error));
    const QList<QByteArray> lines = readAll(exchange().startListPath()).split('\n');
    // Split at '\n', heat 2 gives three lines, heat 3 gives two, the all-empty heat none, and one
    // empty piece follows the last CR LF.
    ASSERT_EQ(lines.size(), 6);  // two headers, three participants, the empty rest
    EXPECT_TRUE(lines[3].startsWith("B01\t"));
    // lines[3] is the header of heat 3, where field 9 is the heat number and field 13 the
    // participant count of 1.
    EXPECT_EQ(lines[3].split('\t')[9], " 3");
    EXPECT_EQ(lines[3].split('\t')[13], "1  ");
}

TEST_F(TimingFolder, AStartListNeedsAnExistingExchangeFolder) {
    TTimingExportHeat heat;
    heat.heatNo = 1;
    heat.participants = {entry(1, 5, QStringLiteral("Tom"), QStringLiteral("Lang"), QString())};
    const QStringList before = listing(root_.path());
    // Both an empty path and one that does not exist are refused with a message about the exchange
    // folder.
    for (const QString& missing : {QString(), root_.filePath(QStringLiteral("gone"))}) {
        QString error;
        EXPECT_FALSE(TimingExchange(missing, kEvent)
                         .exportTimingList(1, 1, {heat}, QDateTime::currentDateTime(), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("Austauschordner"))) << error.toStdString();
    }
    // The folder is not created, and nothing else appears under the root.
    EXPECT_EQ(listing(root_.path()), before);
}

TEST(TimingResultText, TimesAndCodesAreDecoded) {
    struct Case {
        QByteArray text;
        std::optional<double> seconds;
        std::optional<ws::ResultInfo> info;
        bool error;
    };
    // Times are hh:mm:ss with a fraction after a dot or comma, and surrounding spaces are ignored.
    // The short "00:01:2" reads as 00:01:20, giving 60 + 20 = 80 seconds. d, aufg, b and n are
    // result codes. A wrong character in a digit or separator place, or anything after the time,
    // is an error.
    const Case cases[] = {
        {"00:01:23.456", 83.456, {}, false},
        {"01:00:00.000", 3600.0, {}, false},
        {" 0:00:09.87 ", 9.87, {}, false},
        {"00:01:2", 80.0, {}, false},  // positions beyond the end count as 0
        {"10:00:00,5", 36000.5, {}, false},
        {"d", {}, ws::ResultInfo::disq, false},
        {"aufg", {}, ws::ResultInfo::aufg, false},
        {"b", {}, ws::ResultInfo::ab, false},
        {"n", {}, ws::ResultInfo::na, false},
        {"x", {}, {}, false},             // an unknown code gives no result
        {"            ", {}, {}, false},  // no time at all
        {"  :  :  .   ", {}, {}, false},
        {"00:0a:23.456", {}, {}, true},  // a letter where a digit belongs
        {"00:01:23.45x", {}, {}, true},
        {"00:01123.456", {}, {}, true},  // a digit in place of the separator
        {"00:01:23.456 9", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString error;
        // The error cases expect no result, so a result never comes together with an error text.
        const std::optional<ws::ResultType> r = timing::decodeTimingResult(c.text, &error);
        EXPECT_EQ(!error.isEmpty(), c.error) << error.toStdString();
        if (c.seconds) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->Type_, ws::ResultValueType::Time);
            EXPECT_DOUBLE_EQ(r->TimeInSeconds, *c.seconds);
        } else if (c.info) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->Type_, ws::ResultValueType::Info);
            EXPECT_EQ(r->Info, *c.info);
        } else {
            EXPECT_FALSE(r.has_value());
        }
    }
}

TEST(TimingRunFiles, NamesHoldOnlyTheTwoNumbers) {
    // Each number takes two characters, with a single digit padded on the left with '_'. 12 and 10
    // give "1210.tmp".
    EXPECT_EQ(timing::runFileName(3, 2), QStringLiteral("_3_2.tmp"));
    EXPECT_EQ(timing::runFileName(12, 10), QStringLiteral("1210.tmp"));
    int id = 0;
    int heat = 0;
    // Only the first two pairs are read and the text up to .tmp is ignored, so "_3_2..." gives id
    // 3 and heat 2.
    ASSERT_TRUE(timing::parseRunFileName(QStringLiteral("_3_250__EL1_SD_.tmp"), &id, &heat));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(heat, 2);
    // Names with a path part, too few characters or another extension are refused.
    for (const char* bad : {"../x.tmp", "a/_3_2.tmp", "_3.tmp", "_3_2.txt"})
        EXPECT_FALSE(timing::parseRunFileName(QString::fromLatin1(bad), &id, &heat)) << bad;
    // Day numbers as the run files keep them.
    const QDateTime t(QDate(2026, 6, 14), QTime(10, 35));
    EXPECT_EQ(timing::fromDayNumber(timing::toDayNumber(t)), t);
    // Noon maps to a fraction of .5, so the integer part counts days and the fraction is the time
    // of day.
    EXPECT_DOUBLE_EQ(timing::toDayNumber(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
}

// Two runs of timing id 3 as the timing system writes them, names in DOS characters.
QByteArray twoRuns() {
    // Run 1 has three records, the third a disqualification. Run 2 has one record and its own date
    // and time.
    return runHeader(" 3", " 1",
                     "50 m M\x84"
                     "dchen 1/2") +
           resultRecord(1, "00:00:08.910", 2, 12, "M\x81ller", "J\x81rgen",
                        "Schule S\x81"
                        "d") +
           resultRecord(2, "00:00:08.450", 1, 14, "Gro\xE1", "\x99zlem", "") +
           resultRecord(3, "d           ", 0, 15, "Lang", "Tom", "") +
           runHeader(" 3", " 2",
                     "50 m M\x84"
                     "dchen 2/2",
                     "14062026", "10:41") +
           resultRecord(1, "00:00:09.120", 1, 16, "Klein", "Mia", "");
}

TEST_F(TimingFolder, AResultFileIsSplitIntoRunFilesAndEmptied) {
    writeAll(resultFile(), twoRuns());
    // Splitting empties the result file to 0 bytes rather than deleting it, and counts the run
    // files written.
    const TimingExchange::SplitResult split = exchange().splitTimingImportFile();
    ASSERT_EQ(split.status, Status::Split) << split.error.toStdString();
    EXPECT_EQ(split.runsWritten, 2);
    EXPECT_EQ(QFileInfo(resultFile()).size(), 0);

    const QString runs = exchange().runFolder();
    // Run files go into a subfolder named after the event number.
    EXPECT_EQ(runs, QDir(folder()).filePath(QStringLiteral("7")));
    EXPECT_EQ(QDir(runs).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("_3_1.tmp"), QStringLiteral("_3_2.tmp")}));
    // The run file: flag, date-time, title padded with zero bytes, CR LF, the records as read.
    const QByteArray first = readAll(QDir(runs).filePath(QStringLiteral("_3_1.tmp")));
    ASSERT_GT(first.size(), timing::kRunPrefixBytes);
    EXPECT_EQ(first.left(1), "N");
    // Byte 0 is the flag N, bytes 1 to 8 the date-time, and bytes 9 to 54 the title padded with
    // zero bytes to 46.
    EXPECT_EQ(first.mid(9, 46), QByteArray("50 m M\x84"
                                           "dchen 1/2")
                                    .leftJustified(46, '\0'));
    // After the prefix come the three records of run 1 exactly as read, without their header line.
    // Each CR stays at its line end because only '\n' was split.
    EXPECT_EQ(first.mid(timing::kRunPrefixBytes),
              twoRuns().split('\n').mid(1, 3).join('\n') + '\n');

    const QList<TTimingImportHeat> list = exchange().getRuns();
    ASSERT_EQ(list.size(), 2);
    // Run 2 comes first, and run 1 is checked in detail.
    EXPECT_EQ(list[0].heatNo, 2) << "newest first";
    const TTimingImportHeat& run = list[1];
    EXPECT_TRUE(run.issues.isEmpty());
    EXPECT_EQ(run.timingId, 3);
    EXPECT_EQ(run.heatNo, 1);
    EXPECT_FALSE(run.imported);
    EXPECT_EQ(run.title, QStringLiteral("50 m Mädchen 1/2"));
    EXPECT_EQ(run.runTime, QDateTime(QDate(2026, 6, 14), QTime(10, 35)));
    ASSERT_EQ(run.participants.size(), 3);
    EXPECT_EQ(run.participants[0].surName, QStringLiteral("Müller"));
    EXPECT_EQ(run.participants[0].givenName, QStringLiteral("Jürgen"));
    EXPECT_EQ(run.participants[0].teamName, QStringLiteral("Schule Süd"));
    EXPECT_EQ(run.participants[1].surName, QStringLiteral("Groß"));
    EXPECT_EQ(run.participants[1].givenName, QStringLiteral("Özlem"));
    // The second record gives 8.45 s with rank 1.
    EXPECT_DOUBLE_EQ(run.participants[1].result->TimeInSeconds, 8.45);
    EXPECT_EQ(run.participants[1].result->Rank, 1);
    EXPECT_EQ(run.participants[2].result->Info, ws::ResultInfo::disq);

    // An imported run that comes again unchanged keeps its mark; a changed one is new.
    QString error;
    // markImported changes the run file on disk. The same records split again write nothing, and
    // the mark is kept.
    ASSERT_TRUE(TimingExchange::markImported(run.path, &error)) << error.toStdString();
    writeAll(resultFile(), twoRuns());
    EXPECT_EQ(exchange().splitTimingImportFile().runsWritten, 0);
    EXPECT_TRUE(TimingExchange::readRunFile(run.path).imported);
    writeAll(resultFile(), runHeader(" 3", " 1", "50 m 1/2") +
                               resultRecord(1, "00:00:08.000", 1, 12, "A", "B", ""));
    // Different records for the same id and heat replace the file and clear the imported mark.
    EXPECT_EQ(exchange().splitTimingImportFile().runsWritten, 1);
    EXPECT_FALSE(TimingExchange::readRunFile(run.path).imported);
}

TEST_F(TimingFolder, HeaderTextCannotReachOutsideTheRunFolder) {
    // Fields that are not numbers never become part of a file name.
    writeAll(resultFile(), runHeader(" 4", " 1", "../../x", "14062026", "10:35", "../") +
                               resultRecord(1, "00:00:10.000", 1, 3, "A", "B", ""));
    // The title and the last header field hold path text, and only the two numeric fields reach
    // the file name.
    const QStringList before = listing(root_.path());
    const TimingExchange::SplitResult split = exchange().splitTimingImportFile();
    ASSERT_EQ(split.status, Status::Split) << split.error.toStdString();
    EXPECT_EQ(QDir(exchange().runFolder()).entryList(QDir::Files),
              QStringList{QStringLiteral("_4_1.tmp")});
    // Outside the run folder only the emptied result file changed.
    QStringList after =
        listing(root_.path()).filter(QRegularExpression(QStringLiteral("^(?!exchange/7)")));
    // The lookahead drops every entry under exchange/7 from the after listing. The expected
    // listing is the before one with only the result file's size set to 0.
    QStringList expected = before;
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^exchange/COM_ZDT.TXT:.*")),
                              QStringLiteral("exchange/COM_ZDT.TXT:0"));
    EXPECT_EQ(after, expected);
}

TEST_F(TimingFolder, UnreadableInputIsRefusedWithItsLineAndChangesNothing) {
    const QByteArray good = runHeader(" 3", " 1", "50 m 1/2") +
                            resultRecord(1, "00:00:08.910", 1, 12, "Lang", "Tom", "");
    QByteArray garbage(50 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) % 251 + 1);
    struct Case {
        const char* name;
        QByteArray content;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated record", good + QByteArray("2  \t00:00:09.1"), 3, "unvollständig"},
        {"letter in the time field",
         good + resultRecord(2, "00:00:0x.120", 2, 13, "Kurz", "Ida", ""), 3, "Zeit"},
        {"../ as timing id", good + runHeader("..", " 2", "x"), 3, "keine Zahl"},
        {"separator as heat", runHeader(" 3", "/1", "x"), 1, "keine Zahl"},
        {"no header first", resultRecord(1, "00:00:08.910", 1, 12, "Lang", "Tom", ""), 1,
         "Kopfsatz"},
        {"header without line end", good + runHeader(" 3", " 2", "x").chopped(2), 3,
         "unvollständig"},
        {"50 MB of garbage", garbage, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(resultFile(), c.content);
        const QStringList before = listing(root_.path());
        // A failure is all-or-nothing: even the good run before the bad line is not written, the
        // result file keeps its bytes, and the run folder is not created.
        const TimingExchange::SplitResult split = exchange().splitTimingImportFile();
        EXPECT_EQ(split.status, Status::Failed);
        ASSERT_FALSE(split.issues.isEmpty());
        EXPECT_EQ(split.issues.front().line, c.line);
        EXPECT_TRUE(split.issues.front().text.contains(QString::fromUtf8(c.reason)))
            << split.issues.front().text.toStdString();
        EXPECT_TRUE(split.error.startsWith(QStringLiteral("Datensatz nicht lesbar")));
        EXPECT_TRUE(split.error.contains(QStringLiteral("Zeile %1: ").arg(c.line)))
            << split.error.toStdString();
        EXPECT_EQ(split.runsWritten, 0);
        EXPECT_EQ(listing(root_.path()), before) << "nothing written, the file kept";
        EXPECT_FALSE(QDir(exchange().runFolder()).exists());
    }
    QFile::remove(resultFile());
}

TEST_F(TimingFolder, ARunFileChangedByHandReportsItsUnreadableLines) {
    writeAll(resultFile(), twoRuns());
    ASSERT_EQ(exchange().splitTimingImportFile().status, Status::Split);
    const QString path = QDir(exchange().runFolder()).filePath(QStringLiteral("_3_1.tmp"));
    // The second record of the first run file carries Groß's time.
    QByteArray content = readAll(path);
    content.replace("00:00:08.450", "00:00:08.4S0");
    writeAll(path, content);
    const TTimingImportHeat run = TimingExchange::readRunFile(path);
    ASSERT_EQ(run.issues.size(), 1);
    EXPECT_EQ(run.issues[0].line, 3);
    EXPECT_EQ(run.participants.size(), 2) << "nothing taken from that record";
}

// A clock for the polling that the test moves by hand.
class ManualPollTimer : public PollTimer {
public:
    // start resets the elapsed time, so a restart waits a full interval again.
    void start(std::chrono::milliseconds interval) override {
        interval_ = interval;
        elapsed_ = std::chrono::milliseconds(0);
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    // Fires timeout once per whole interval passed and keeps the rest, so 4000 ms at a 2000 ms
    // interval fires twice. active_ is checked before each firing, so a stop from a handler ends
    // the loop.
    void advance(std::chrono::milliseconds by) {
        for (elapsed_ += by; active_ && elapsed_ >= interval_; elapsed_ -= interval_)
            timeout();
    }

private:
    bool active_ = false;
    std::chrono::milliseconds interval_{0};
    std::chrono::milliseconds elapsed_{0};
};

TEST_F(TimingFolder, PollingPicksUpAResultFileWithinOnePeriod) {
    // The poller takes ownership of the clock, and the raw pointer stays usable for advancing it
    // while the poller lives.
    auto owned = std::make_unique<ManualPollTimer>();
    ManualPollTimer* clock = owned.get();
    // The event number comes from a callback, here the fixture's 7.
    TimingPoller poller(std::move(owned), [] { return kEvent; });
    poller.setFolder(folder());
    QSignalSpy arrived(&poller, &TimingPoller::newRuns);
    EXPECT_FALSE(poller.running());
    poller.setEnabled(true);
    EXPECT_TRUE(poller.running());
    EXPECT_EQ(TimingPoller::kInterval, std::chrono::milliseconds(2000));

    // A tick with no result file emits nothing.
    clock->advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(arrived.size(), 0) << "no file yet";
    writeAll(resultFile(), twoRuns());
    // The previous tick left elapsed at 0, so 1999 ms stops one short of the next tick, and the 1
    // ms after it triggers the split.
    clock->advance(std::chrono::milliseconds(1999));
    EXPECT_EQ(arrived.size(), 0);
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_EQ(arrived.size(), 1);
    // The signal's argument is the number of run files written, 2.
    EXPECT_EQ(arrived[0][0].toInt(), 2);
    EXPECT_EQ(exchange().getRuns().size(), 2);

    // An unreadable file is kept as the problem and tried again; an import holds the timer.
    writeAll(resultFile(), "garbage\r\n");
    clock->advance(std::chrono::milliseconds(2000));
    EXPECT_TRUE(poller.lastProblem().contains(QStringLiteral("Zeile 1")));
    // hold stops the timer, so no tick reads the now good file during the next 4000 ms.
    poller.hold();
    EXPECT_FALSE(poller.running());
    writeAll(resultFile(), twoRuns());
    clock->advance(std::chrono::milliseconds(4000));
    EXPECT_FALSE(poller.lastProblem().isEmpty()) << "no look while held";
    // release restarts the timer with elapsed at 0, and the following 2000 ms read the good file
    // and clear the problem.
    poller.release();
    EXPECT_TRUE(poller.running());
    clock->advance(std::chrono::milliseconds(2000));
    EXPECT_TRUE(poller.lastProblem().isEmpty());
    // Disabling stops the timer as well.
    poller.setEnabled(false);
    EXPECT_FALSE(poller.running());
}

}  // namespace
}  // namespace plj::client::test
