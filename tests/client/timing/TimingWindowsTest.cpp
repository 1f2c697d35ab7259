// The timing windows against the real server, offscreen: a result file that the timing system
// drops into the exchange folder is picked up by the polling (driven by a manual clock) and
// imported into result entry and onto the server, once; failures store nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "EventWindowFixture.h"
#include "ScriptedPrompter.h"
#include "TimingFixture.h"
#include "WaitFor.h"
#include "client/mainwindow/TMainForm.h"
#include "client/mainwindow/TimingPanelLink.h"
#include "client/platform/Settings.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/ResultGridModel.h"
#include "client/results/TResultDialog.h"
#include "client/shell/SettingsKeys.h"
#include "client/timing/PollTimer.h"
#include "client/timing/TTimingImportForm.h"
#include "client/timing/TTimingSettingsForm.h"
#include "client/timing/TimingPoller.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

using Kind = ws::ResultValueType;
using Assignment = ws::ResultAssignmentType;
using ms = std::chrono::milliseconds;

// Caption of every message the import window raises; each expected prompt is matched on this
// caption and on a piece of its text.
const QString kCaption = QStringLiteral("Zeitmessungsdaten importieren");

// A PollTimer whose time moves only when advance() is called, so a test decides exactly when
// polling ticks fire and never waits on a real clock.
class ManualPollTimer : public PollTimer {
public:
    // Starting resets the elapsed time, so the first tick comes one full interval after each start
    // call.
    void start(ms interval) override {
        interval_ = interval;
        elapsed_ = ms(0);
        active_ = true;
    }
    // Stopping keeps elapsed_; only start() clears it.
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    // Fires timeout() once for each whole interval reached while active and carries the remainder
    // over. With a 1000 ms interval, advancing 999 fires nothing; a further 1 fires one tick and
    // leaves 0; advancing 2500 fires two ticks and leaves 500.
    void advance(ms by) {
        // The loop checks active_ on each pass, so a handler that stops the timer ends any further
        // ticks from the same call.
        for (elapsed_ += by; active_ && elapsed_ >= interval_; elapsed_ -= interval_)
            timeout();
    }

private:
    // Ticks fire only while this is set.
    bool active_ = false;
    ms interval_{0};
    ms elapsed_{0};
};

// Each test gets an open event, a temporary exchange folder with polling switched on, and the
// settings form, import form and result dialog registered under their roles; raw pointers to them
// are kept so the tests can drive and inspect them.
class TimingWindowsTest : public EventWindowFixture<TimingWindowsTest> {
protected:
    // The ini values are written before the forms are built; the first test expects the settings
    // form to report both.
    void SetUp() override {
        openEvent(QStringLiteral("Zeitmessung"));
        // The folder must exist, because its path becomes the exchange folder.
        ASSERT_TRUE(dir_.isValid());
        const QString section = QString::fromLatin1(settings::kTimingConnector);
        WriteIniStr(section, QString::fromLatin1(settings::kExchangeFolder), dir_.path());
        WriteIniInteger(section, QString::fromLatin1(settings::kEnablePolling), 1);
        // The clock is moved into the settings form; clock_ keeps a raw pointer so tests can
        // advance it.
        auto clock = std::make_unique<ManualPollTimer>();
        clock_ = clock.get();
        auto settingsForm = std::make_unique<TTimingSettingsForm>(std::move(clock));
        settings_ = settingsForm.get();
        auto importForm = std::make_unique<TTimingImportForm>();
        import_ = importForm.get();
        auto entry = std::make_unique<TResultDialog>();
        entry_ = entry.get();
        // The unique_ptrs are moved into the registry; the raw pointers kept above are what the
        // tests use.
        WindowRegistry& windows = WindowRegistry::instance();
        windows.adopt(roles::TimingSettingsForm, std::move(settingsForm));
        windows.adopt(roles::TimingImportForm, std::move(importForm));
        windows.adopt(roles::ResultDialog, std::move(entry));
    }
    // Waits for outstanding requests before closing the event, so that none is still pending when
    // the event goes away.
    void TearDown() override {
        waitIdle();
        closeEvent();
    }
    // Succeeds once both the import window and result entry report no pending server requests.
    void waitIdle() {
        ASSERT_TRUE(waitFor(
            [&] { return import_->pendingRequests() == 0 && entry_->pendingRequests() == 0; }));
    }

    // Creates a timed discipline whose DiscTimingId must equal the timing id in a run header for
    // the run to be assigned to it; discipline(..., 3) matches runHeader(" 3", ...).
    int discipline(const QString& name, Assignment assignment, int timingId) {
        ws::DisciplinInfoType info;
        info.Name = name;
        info.ResultAssignment = assignment;
        info.ResultTableType = ws::ResultTableType{false, 1, QString()};
        const int id = client_->cms().createDisciplin(info, event_).Disciplin->DisciplinID;
        client_->cms().setUiInfo(TDisciplineInfo::kResultTypeKey,
                                 ResultValueTypeToUIInfo(Kind::Time), id, false);
        client_->cms().setUiInfo(QStringLiteral("DiscTimingId"), QString::number(timingId), id,
                                 false);
        return id;
    }
    // A bib of zero or less leaves Bib unset. The heat is the one the run header names, so lane
    // runs use heat 2.
    int athlete(const QString& given, const QString& surname, int bib, int disciplineId,
                int heat = 1) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, surname};
        if (bib > 0)
            info.Bib = {bib};
        const int id = client_->das().addAthlete(info, 0, event_, false, 0).Athlete->AthleteID;
        client_->dss().assignAthleteToHeat(id, disciplineId, heat, false);
        return id;
    }
    // The server's results of a discipline as (athlete, rounded milliseconds or info, rank).
    std::vector<std::tuple<int, int, int>> results(int disciplineId) {
        std::vector<std::tuple<int, int, int>> out;
        for (const ws::AssignedResultType& r :
             client_->drs().getResultTable(disciplineId).Results) {
            // Times become rounded milliseconds, so 8.91 s gives 8910. Other results become -1 -
            // Info, which is always negative and so never collides with a time.
            const int value =
                r.Type_ == Kind::Time ? int(std::lround(r.TimeInSeconds * 1000)) : -1 - int(r.Info);
            out.emplace_back(r.AthleteId, value, r.Rank);
        }
        // Tuples sort by athlete id first, so comparisons do not depend on the order the server
        // returns.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Truncating lets the same run be dropped again over an earlier file.
    void drop(const QByteArray& content) {
        QFile file(QDir(dir_.path()).filePath(QStringLiteral("COM_ZDT.TXT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Column 0 of each listed run holds its status text.
    QStringList statuses() {
        QStringList out;
        for (int i = 0; i < import_->runList()->topLevelItemCount(); ++i)
            out << import_->runList()->topLevelItem(i)->text(0);
        return out;
    }
    // Picks up the result file at the next tick and lists its runs.
    void poll() {
        // Advancing one full interval makes the poller look at the folder; reloadData() then lists
        // what it found.
        clock_->advance(TimingPoller::kInterval);
        import_->reloadData();
    }

    // The exchange folder; it is created per test.
    QTemporaryDir dir_;
    // Expected messages are queued on it with expectMessage and checked with pending().
    PrompterScript prompter_;
    ManualPollTimer* clock_ = nullptr;
    TTimingSettingsForm* settings_ = nullptr;
    TTimingImportForm* import_ = nullptr;
    TResultDialog* entry_ = nullptr;
};

// Covers the whole path for name-assigned results: detection by polling, import, display in result
// entry, and idempotence on repeat.
TEST_F(TimingWindowsTest, ARunFromTheTimingSystemIsImportedOnceIntoResultEntry) {
    EXPECT_TRUE(settings_->pollingEnabled()) << "read from the settings file";
    EXPECT_EQ(settings_->exchangeFolder(), dir_.path());
    const int sprint = discipline(QStringLiteral("50 m"), Assignment::byAthleteOrTeam, 3);
    const int juergen = athlete(QStringLiteral("Jürgen"), QStringLiteral("Müller"), 0, sprint);
    const int oezlem = athlete(QStringLiteral("Özlem"), QStringLiteral("Groß"), 0, sprint);
    const int tom = athlete(QStringLiteral("Tom"), QStringLiteral("Lang"), 0, sprint);
    // The names are written in the exchange file's character set, and the athletes must still be
    // found by name. "d" is expected to become a disqualification with rank 0.
    const QByteArray run =
        runHeader(" 3", " 1", "50 m 1/1") +
        resultRecord(1, "00:00:08.910", 2, 0, "M\x81ller", "J\x81rgen", "") +
        resultRecord(2, "00:00:08.450", 1, 0, "Gro\xE1", "\x99zlem", "") +
        resultRecord(3, "d", 0, 0, "Lang", "Tom", "") +
        resultRecord(4, "x", 0, 0, "Nobody", "Known", "");  // no result: not looked up

    // Nothing before the file appears; then within one polling period.
    poll();
    // The first poll finds an empty folder. Since it advanced exactly one interval, the elapsed
    // time is now back at zero.
    EXPECT_EQ(import_->runs().size(), 0);
    drop(run);
    // One millisecond short of an interval, no tick fires, so the dropped file is not seen yet.
    clock_->advance(TimingPoller::kInterval - ms(1));
    import_->reloadData();
    EXPECT_EQ(import_->runs().size(), 0);
    // The last millisecond completes the interval and fires the tick that finds the run.
    clock_->advance(ms(1));
    import_->reloadData();
    ASSERT_EQ(statuses(), QStringList{QStringLiteral("Nicht verarbeitet")});
    EXPECT_EQ(import_->runList()->topLevelItem(0)->text(1), QStringLiteral("50 m 1/1"));
    // The header's time "10:35" and date "14062026" are shown as "10:35 14.06.2026".
    EXPECT_EQ(import_->runList()->topLevelItem(0)->text(2), QStringLiteral("10:35 14.06.2026"));

    ASSERT_TRUE(import_->importRun(0));
    // The poller is held while the import has requests in flight and resumes once they are done.
    EXPECT_FALSE(settings_->poller()->running()) << "held while the import runs";
    waitIdle();
    EXPECT_TRUE(settings_->poller()->running());
    // The expected tuples are sorted the same way results() sorts.
    const auto expected = std::vector<std::tuple<int, int, int>>{
        {juergen, 8910, 2}, {oezlem, 8450, 1}, {tom, -1 - int(ws::ResultInfo::disq), 0}};
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(results(sprint), sorted);
    EXPECT_EQ(statuses(), QStringList{QStringLiteral("Importiert")});
    // Result entry shows the discipline with the imported times.
    EXPECT_EQ(entry_->currentDiscipline(), sprint);
    auto* model = static_cast<ResultGridModel*>(entry_->grid()->model());
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, model->columnOf(1)).data().toString();
    // Times are shown with a decimal comma and a trailing "s"; the disqualification is shown as
    // "disq.".
    EXPECT_EQ(shown, (QStringList{QStringLiteral("8,91s"), QStringLiteral("8,45s"),
                                  QStringLiteral("disq.")}));

    // The same run again, by double click or as the same file, changes nothing.
    const auto ids = client_->drs().getResultTable(sprint).Results;
    // Importing an imported run again only raises this message.
    prompter_->expectMessage(kCaption, QStringLiteral("bereits importiert"));
    ASSERT_TRUE(import_->importRun(0));
    waitIdle();
    // Dropping the same content again keeps the run marked as imported.
    drop(run);
    poll();
    EXPECT_EQ(statuses(), QStringList{QStringLiteral("Importiert")});
    const auto again = client_->drs().getResultTable(sprint).Results;
    ASSERT_EQ(again.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(again[i].ResultID, ids[i].ResultID);
    EXPECT_EQ(results(sprint), sorted);
}

// One file holds two runs. The bib run is matched by the bib field, 22 to Max and 21 to Ida. In
// the lane run, the first record field decides, so position 1 goes to the first athlete put into
// heat 2.
TEST_F(TimingWindowsTest, BibsAndLanesAssignTheResults) {
    const int byBib = discipline(QStringLiteral("75 m"), Assignment::byBib, 4);
    const int byLane = discipline(QStringLiteral("100 m"), Assignment::byLane, 5);
    const int ida = athlete(QStringLiteral("Ida"), QStringLiteral("Kurz"), 21, byBib);
    const int max = athlete(QStringLiteral("Max"), QStringLiteral("Weit"), 22, byBib);
    const int lane1 = athlete(QStringLiteral("Lea"), QStringLiteral("Eins"), 0, byLane, 2);
    const int lane2 = athlete(QStringLiteral("Leo"), QStringLiteral("Zwei"), 0, byLane, 2);
    // Names in the file do not matter here: the bib or the lane does.
    drop(runHeader(" 4", " 1", "75 m 1/1") + resultRecord(1, "00:00:11.100", 2, 22, "?", "?", "") +
         resultRecord(2, "00:00:10.900", 1, 21, "?", "?", "") +
         runHeader(" 5", " 2", "100 m 2/2", "14062026", "11:00") +
         resultRecord(2, "00:00:14.200", 1, 0, "?", "?", "") +
         resultRecord(1, "00:00:15.000", 2, 0, "?", "?", ""));
    poll();
    ASSERT_EQ(import_->runs().size(), 2);
    // Each import finishes before the next starts, because waitIdle() sits between them.
    ASSERT_TRUE(import_->importRun(0));
    waitIdle();
    ASSERT_TRUE(import_->importRun(1));
    waitIdle();
    EXPECT_EQ(results(byBib),
              (std::vector<std::tuple<int, int, int>>{{ida, 10900, 1}, {max, 11100, 2}}));
    EXPECT_EQ(results(byLane),
              (std::vector<std::tuple<int, int, int>>{{lane1, 15000, 2}, {lane2, 14200, 1}}));
    EXPECT_EQ(statuses(),
              (QStringList{QStringLiteral("Importiert"), QStringLiteral("Importiert")}));
}

// Each case must fail, show its message, leave both disciplines without results and leave the run
// unprocessed. The first case fails after Anna's result was already sent, so her result must be
// rolled back.
TEST_F(TimingWindowsTest, AFailedImportStoresNothingAndTheRunStaysOpen) {
    const int sprint = discipline(QStringLiteral("50 m"), Assignment::byAthleteOrTeam, 3);
    const int bibs = discipline(QStringLiteral("75 m"), Assignment::byBib, 4);
    athlete(QStringLiteral("Anna"), QStringLiteral("Bekannt"), 0, sprint);
    struct Case {
        const char* name;
        QByteArray run;
        QString message;
    };
    const Case cases[] = {
        {"unknown athlete after a stored one",
         runHeader(" 3", " 1", "50 m") +
             resultRecord(1, "00:00:08.000", 1, 0, "Bekannt", "Anna", "") +
             resultRecord(2, "00:00:09.000", 2, 0, "Unbekannt", "Udo", ""),
         QStringLiteral("\"Udo Unbekannt\" konnte nicht in der Datenbank gefunden werden")},
        {"no discipline has the timing id",
         runHeader(" 9", " 1", "?") + resultRecord(1, "00:00:08.000", 1, 0, "Bekannt", "Anna", ""),
         QStringLiteral("Daten konnten keiner Disziplin zugeordnet werden")},
        {"bib assignment without a bib",
         runHeader(" 4", " 1", "75 m") + resultRecord(1, "00:00:08.000", 1, 0, "Leer", "Lu", ""),
         QStringLiteral("\"Lu Leer\" hat keine Startnummer")},
    };
    // drop() overwrites the file, so each case's poll reads only that case's run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drop(c.run);
        poll();
        ASSERT_EQ(import_->runs().size(), 1);
        // The message is queued before the import, and pending() is checked afterwards to prove it
        // was raised.
        prompter_->expectMessage(kCaption, c.message);
        ASSERT_TRUE(import_->importRun(0));
        waitIdle();
        EXPECT_EQ(prompter_->pending(), 0);
        EXPECT_TRUE(results(sprint).empty()) << "the stored results were rolled back";
        EXPECT_TRUE(results(bibs).empty());
        EXPECT_EQ(statuses(), QStringList{QStringLiteral("Nicht verarbeitet")});
        // The listed run files are removed so the next case lists only its own run.
        for (const TTimingImportHeat& run : import_->runs())
            QFile::remove(run.path);
    }
}

TEST_F(TimingWindowsTest, AnUnreadableResultFileIsShownWithItsLine) {
    drop(runHeader(" 3", " 1", "50 m") +
         resultRecord(1, "00:00:0a.000", 1, 0, "Bekannt", "Anna", ""));
    poll();
    EXPECT_TRUE(import_->runs().isEmpty());
    auto* status = import_->findChild<QLabel*>(QStringLiteral("StatusLabel"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains(QStringLiteral("Zeile 2: Zeit \"00:00:0a.000\"")))
        << status->text().toStdString();
    // Polling switched off in the window stops the clock and is kept in the settings file.
    settings_->findChild<QCheckBox*>(QStringLiteral("PollingCheck"))->setChecked(false);
    // apply() both stops the poller and writes 0 to the settings file; reading with a default of
    // -1 shows that the key was really written.
    settings_->apply();
    EXPECT_FALSE(settings_->poller()->running());
    EXPECT_EQ(ReadIniInteger(QString::fromLatin1(settings::kTimingConnector),
                             QString::fromLatin1(settings::kEnablePolling), -1),
              0);
}

// The main window's timing panel is shown only while polling is on. A tick that finds a new run
// colours it, and showing the import window turns it white again.
TEST_F(TimingWindowsTest, TheMainWindowPanelFollowsThePollingAndItsNewRuns) {
    auto owned = std::make_unique<TMainForm>();
    TMainForm* main = owned.get();
    WindowRegistry::instance().adopt(roles::MainForm, std::move(owned));
    ASSERT_TRUE(linkTimingPanel());
    QFrame* panel = main->timingPanel();
    EXPECT_FALSE(panel->isHidden()) << "polling is on from the settings file";
    auto* polling = settings_->findChild<QCheckBox*>(QStringLiteral("PollingCheck"));
    polling->setChecked(false);
    settings_->apply();
    EXPECT_TRUE(panel->isHidden());
    polling->setChecked(true);
    settings_->apply();
    EXPECT_FALSE(panel->isHidden());
    // New runs colour it; the import window seen colours it back.
    discipline(QStringLiteral("50 m"), Assignment::byAthleteOrTeam, 3);
    drop(runHeader(" 3", " 1", "50 m") + resultRecord(1, "d", 0, 0, "A", "B", ""));
    // Only the clock is advanced here, with no reloadData(), so the colour comes from the tick
    // itself.
    clock_->advance(TimingPoller::kInterval);
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(144, 192, 255));
    // Showing the import window lists the run without an explicit reloadData().
    import_->show();
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(import_->runs().size(), 1);
    import_->hide();
}

}  // namespace
}  // namespace plj::client::test
