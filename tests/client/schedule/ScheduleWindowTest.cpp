// The schedule window against the real server, offscreen: a schedule entered with keys only
// (place box, 5-minute steps, moving right and down) is saved and comes back identical; a
// place used twice at one time fails the completeness check; times the field cannot read are
// refused there and nothing is saved; stored entries removed or moved are saved as removals
// before the entries that replace them.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>

#include "RecordingShellOpener.h"
#include "ScheduleWindowsFixture.h"
#include "ScriptedPrompter.h"
#include "client/schedule/ScheduleCommands.h"
#include "client/schedule/ScheduleModel.h"
#include "client/schedule/TScheduleForm.h"
#include "client/schedule/TScheduleRequest.h"
#include "client/shell/CsvExport.h"
#include "client/shell/IScheduleForm.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using Answer = Prompter::Answer;
using Items = std::vector<std::pair<QString, QString>>;

// Each test starts from the fixture's set-up and takes the schedule form registered under
// roles::ScheduleForm.
class ScheduleWindowTest : public ScheduleWindowsFixture<ScheduleWindowTest> {
protected:
    // The base set-up must run first so that adopt() can find the form's role.
    void SetUp() override {
        ScheduleWindowsFixture::SetUp();
        schedule = adopt<TScheduleForm>(roles::ScheduleForm);
    }

    QComboBox* box() const { return schedule->editPanel()->placeBox(); }
    QLineEdit* time() const { return schedule->editPanel()->timeEdit(); }
    // Sends the same key, with the given modifiers, the given number of times.
    void key(QWidget* w, Qt::Key k, int times = 1, Qt::KeyboardModifiers m = Qt::NoModifier) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(w, k, m);
    }
    void goTo(int row, int column) {
        QTableView* grid = schedule->grid();
        grid->setCurrentIndex(grid->model()->index(row, column));
    }
    // Picks the place of the discipline in the open panel's box with the cursor keys.
    void pickWithKeys(const QString& place, const QString& discipline) {
        // Box entries read "place (discipline)". Index 0 is refused as a target, because in this
        // test the first entry is the removal entry (see the last tests).
        const int wanted = box()->findText(QStringLiteral("%1 (%2)").arg(place, discipline));
        ASSERT_GT(wanted, 0) << place.toStdString();
        // Pressing Up as often as there are entries reaches the first entry from any start; Down
        // then counts exactly to the wanted index.
        key(box(), Qt::Key_Up, box()->count());
        key(box(), Qt::Key_Down, wanted);
        ASSERT_EQ(box()->currentIndex(), wanted);
    }
    // The texts of the cells with an entry, column by column.
    std::vector<QStringList> cells() const {
        std::vector<QStringList> out;
        const ScheduleModel* m = schedule->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            QStringList column;
            for (int r = 0; r < m->rowCount(); ++r) {
                // Empty cells are skipped, so each column lists only its filled entries.
                const QString text = m->index(r, c).data().toString();
                if (!text.isEmpty())
                    column << text;
            }
            out.push_back(column);
        }
        return out;
    }
    ScheduleModel::CellState state(int row, int column) const {
        return schedule->model()
            ->index(row, column)
            .data(ScheduleModel::StateRole)
            .value<ScheduleModel::CellState>();
    }
    // Scans every column of every top-level row in the exception form's list, so a row matching in
    // two columns counts twice.
    int warningsContaining(const QString& text) const {
        auto* errors =
            static_cast<TExceptionForm*>(WindowRegistry::instance().form(roles::ExceptionForm));
        int found = 0;
        for (int i = 0; i < errors->listView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = errors->listView()->topLevelItem(i);
            for (int c = 0; c < item->columnCount(); ++c) {
                if (item->text(c).contains(text))
                    ++found;
            }
        }
        return found;
    }

    // Set by SetUp().
    TScheduleForm* schedule = nullptr;
};

TEST_F(ScheduleWindowTest, FourSquadsOnThreePlacesEnteredWithKeysComeBackIdenticalAfterSaving) {
    // The fixture helpers create events on the server and return their ids, which the later
    // pairing and storedSchedule() lookups use.
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int run = discipline(QStringLiteral("50 m"));
    const int ball = discipline(QStringLiteral("Ballwurf"));
    place(QStringLiteral("Grube"), {jump});
    place(QStringLiteral("Bahn"), {run});
    place(QStringLiteral("Wiese"), {ball});
    std::vector<int> squads;
    for (int i = 0; i < 4; ++i)
        squads.push_back(squad({jump, run, ball}));
    const QStringList placeNames{QStringLiteral("Grube"), QStringLiteral("Bahn"),
                                 QStringLiteral("Wiese")};
    const QStringList disciplineNames{QStringLiteral("Weitsprung"), QStringLiteral("50 m"),
                                      QStringLiteral("Ballwurf")};
    schedule->show();
    waitIdle();
    // Four squad columns and one empty row before anything is entered.
    ASSERT_EQ(schedule->model()->columnCount(), 4);
    EXPECT_EQ(schedule->model()->rowCount(), 1);

    // Row by row: each squad moves on to the next place every 30 minutes; the fourth squad
    // starts a quarter of an hour later (three 5-minute steps), so no place is used twice.
    goTo(0, 0);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            ASSERT_TRUE(schedule->editPanel()->isVisible());
            ASSERT_EQ(schedule->grid()->currentIndex(), schedule->model()->index(row, column));
            // Column c in row r uses place (c+r)%3. In row 0 the columns get the pit, track, field
            // and pit; squad 4's pit at 10:15 does not meet squad 1's at 10:00.
            const int p = (column + row) % 3;
            pickWithKeys(placeNames[p], disciplineNames[p]);
            EXPECT_EQ(
                schedule->statusLabel()->text(),
                QStringLiteral("Aktuelle Auswahl: %1 (%2)").arg(placeNames[p], disciplineNames[p]));
            key(box(), Qt::Key_Return);  // on to the time field
            // The proposal is 30 minutes after the entry above. Column 3's first entry was moved
            // to 10:15, so its row 2 proposal is 10:15 + 60 min = 11:15.
            const QTime start = column == 3 && row > 0 ? QTime(10, 15) : QTime(10, 0);
            EXPECT_EQ(time()->text(), start.addSecs(row * 1800).toString("hh:mm"))
                << "proposed: 30 minutes after the entry above";
            // Three 5-minute steps up from 10:00 give squad 4's 10:15 start; later rows take the
            // proposal unchanged.
            if (row == 0 && column == 3)
                key(time(), Qt::Key_Up, 3);
            key(time(), Qt::Key_Space);  // stored in the cell, on to the right
        }
    }
    // After the last column of row 2, Space leaves the cursor at the start of the new row 3 below.
    EXPECT_EQ(schedule->grid()->currentIndex(), schedule->model()->index(3, 0));
    // Ctrl with the cursor keys walks the grid without changing anything.
    key(box(), Qt::Key_Right, 2, Qt::ControlModifier);
    key(box(), Qt::Key_Up, 1, Qt::ControlModifier);
    // From (3,0), two steps right and one up give (2,2), an entry made in this session and not yet
    // saved.
    EXPECT_EQ(schedule->grid()->currentIndex(), schedule->model()->index(2, 2));
    EXPECT_EQ(state(2, 2), ScheduleModel::CellState::New);
    key(box(), Qt::Key_Escape);
    EXPECT_FALSE(schedule->editPanel()->isVisible());

    const std::vector<QStringList> entered = cells();
    // Squad 4's column, which starts at 10:15 and then follows the 30-minute rotation.
    EXPECT_EQ(entered[3], (QStringList{QStringLiteral("Grube\nWeitsprung\n10:15"),
                                       QStringLiteral("Bahn\n50 m\n10:45"),
                                       QStringLiteral("Wiese\nBallwurf\n11:15")}));
    ASSERT_TRUE(schedule->saveButton()->isEnabled());
    schedule->saveButton()->click();
    waitIdle();

    // Saving clears the pending edits, and the reloaded cells must match what was entered.
    EXPECT_FALSE(schedule->saveButton()->isEnabled());
    EXPECT_EQ(cells(), entered);
    EXPECT_EQ(state(0, 0), ScheduleModel::CellState::Stored);
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(
            schedule->model()->headerData(c, Qt::Horizontal, ScheduleModel::CompleteRole).toBool())
            << "column " << c;
    }
    // Squad 2 starts at the track because (1+0)%3 is 1. The fixture lists its stored items by time
    // as "place/discipline" with the time.
    EXPECT_EQ(storedSchedule()[squads[1]],
              (Items{{QStringLiteral("Bahn/50 m"), QStringLiteral("10:00")},
                     {QStringLiteral("Wiese/Ballwurf"), QStringLiteral("10:30")},
                     {QStringLiteral("Grube/Weitsprung"), QStringLiteral("11:00")}}));
    // The script expects the check to report all squads as complete.
    PrompterScript script;
    script->expectMessage(QStringLiteral("Zeitplan prüfen"), QStringLiteral("Alle Riegen"));
    schedule->checkCompleteness();
}

TEST_F(ScheduleWindowTest, APlaceUsedTwiceAtOneTimeFailsTheCheckUntilOneSquadMoves) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int pit = place(QStringLiteral("Grube"), {jump});
    const int first = squad({jump});
    const int second = squad({jump});
    // Both squads are stored on the pit at 09:00 before the window opens.
    scheduleItem(first, pairing(pit, jump), QTime(9, 0));
    scheduleItem(second, pairing(pit, jump), QTime(9, 0));
    schedule->show();
    waitIdle();
    EXPECT_FALSE(
        schedule->model()->headerData(0, Qt::Horizontal, ScheduleModel::CompleteRole).toBool());

    schedule->checkCompleteness();
    // The check reports the clash once for each of the two squads.
    EXPECT_EQ(warningsContaining(QStringLiteral("\"Grube\" ist um 09:00 doppelt belegt")), 2)
        << "once from each side";

    // The second squad starts five minutes later: a changed time of a stored entry.
    goTo(0, 1);
    // Return keeps the pit pairing, Up moves 09:00 to 09:05, and Return stores the edit.
    key(box(), Qt::Key_Return);
    key(time(), Qt::Key_Up);
    key(time(), Qt::Key_Return);
    EXPECT_EQ(state(0, 1), ScheduleModel::CellState::TimeChanged);
    {
        // Checking with pending edits asks first. The Yes answer leads to a save, as the stored
        // 09:05 below shows, and the second check then passes.
        PrompterScript script;
        script->expect(QStringLiteral("Ungespeicherte Änderungen"), Answer::Yes,
                       QStringLiteral("die Prüfung kann erst nach dem Speichern erfolgen"));
        schedule->checkCompleteness();
        waitIdle();
    }
    EXPECT_EQ(storedSchedule()[second],
              (Items{{QStringLiteral("Grube/Weitsprung"), QStringLiteral("09:05")}}));
    PrompterScript script;
    script->expectMessage(QStringLiteral("Zeitplan prüfen"), QStringLiteral("Alle Riegen"));
    schedule->checkCompleteness();
}

TEST_F(ScheduleWindowTest, TimesTheFieldCannotReadAreRefusedAndNothingIsSaved) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int pit = place(QStringLiteral("Grube"), {jump});
    const int squadId = squad({jump});
    scheduleItem(squadId, pairing(pit, jump), QTime(9, 0));
    schedule->show();
    waitIdle();

    struct Case {
        const char* typed;
        int row;  // 0: the stored entry, 1: the empty cell below
    };
    // Both unreadable texts are tried on the stored row and on the empty row below it.
    for (const Case& c : {Case{"25:70", 0}, Case{"9:5x", 1}, Case{"9:5x", 0}, Case{"25:70", 1}}) {
        SCOPED_TRACE(std::string(c.typed) + " in row " + std::to_string(c.row));
        // Warnings build up over the loop, so each case counts relative to the number before it.
        const int before = warningsContaining(QStringLiteral("Ungültiges Datum, bitte prüfen"));
        goTo(c.row, 0);
        pickWithKeys(QStringLiteral("Grube"), QStringLiteral("Weitsprung"));
        key(box(), Qt::Key_Return);
        // Empties the field and puts the cursor at its start before typing.
        time()->selectAll();
        key(time(), Qt::Key_Delete);
        time()->home(false);
        QTest::keyClicks(time(), QString::fromLatin1(c.typed));
        key(time(), Qt::Key_Return);
        // Each refusal adds exactly one warning. The panel, row, cell state and disabled save
        // button stay as they were.
        EXPECT_EQ(warningsContaining(QStringLiteral("Ungültiges Datum, bitte prüfen")), before + 1);
        EXPECT_TRUE(schedule->editPanel()->isVisible()) << "the field stays for a correction";
        EXPECT_EQ(schedule->grid()->currentIndex().row(), c.row);
        EXPECT_EQ(state(c.row, 0),
                  c.row == 0 ? ScheduleModel::CellState::Stored : ScheduleModel::CellState::Empty);
        EXPECT_FALSE(schedule->saveButton()->isEnabled());
        // Escape abandons the edit before the next case.
        key(time(), Qt::Key_Escape);
    }
    // A save with nothing changed must leave the stored 09:00 entry untouched.
    schedule->save();
    waitIdle();
    EXPECT_EQ(storedSchedule()[squadId],
              (Items{{QStringLiteral("Grube/Weitsprung"), QStringLiteral("09:00")}}));
}

TEST_F(ScheduleWindowTest, StoredEntriesRemovedOrMovedAreSavedAsRemovalsFirst) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int run = discipline(QStringLiteral("50 m"));
    const int pit = place(QStringLiteral("Grube"), {jump});
    // The track offers both disciplines, so the jump can move there.
    const int track = place(QStringLiteral("Bahn"), {jump, run});
    const int squadId = squad({jump, run});
    const int jumpItem = scheduleItem(squadId, pairing(pit, jump), QTime(9, 0));
    const int runItem = scheduleItem(squadId, pairing(track, run), QTime(9, 30));
    std::vector<ScheduleChange> sent;
    std::mutex sentLock;
    // Wraps the normal command execution to record the changes of save requests run on a worker.
    // The mutex guards sent between the callback and the test's read below.
    schedule->communicationThread()->setCommandCallback(
        [&](HttpTransport* http, const TCommRequest* request,
            std::unique_ptr<TCommResponse>& response, TSoapThread* worker) {
            const auto& r = static_cast<const TScheduleRequest&>(*request);
            if (worker != nullptr && r.kind == sck_Save) {
                std::lock_guard<std::mutex> guard(sentLock);
                sent = r.changes;
            }
            ScheduleCommands::execute(http, request, response, worker);
        });
    schedule->show();
    waitIdle();

    // The run's pairing once more for the jump's row: refused, since saving would merge them.
    goTo(0, 0);
    pickWithKeys(QStringLiteral("Bahn"), QStringLiteral("50 m"));
    key(box(), Qt::Key_Return);
    key(time(), Qt::Key_Return);
    // The pairing is refused with a warning and the cell stays as stored.
    EXPECT_EQ(warningsContaining(QStringLiteral("Bahn (50 m) ist für Riege 1 schon eingetragen")),
              1);
    EXPECT_EQ(state(0, 0), ScheduleModel::CellState::Stored);
    EXPECT_FALSE(schedule->saveButton()->isEnabled());

    // The jump moves from the pit to the track; the run is taken out of the schedule.
    key(time(), Qt::Key_Escape);
    goTo(1, 0);
    goTo(0, 0);
    pickWithKeys(QStringLiteral("Bahn"), QStringLiteral("Weitsprung"));
    key(box(), Qt::Key_Return);
    key(time(), Qt::Key_Return);
    // A stored entry given another pairing is marked PlaceChanged.
    EXPECT_EQ(state(0, 0), ScheduleModel::CellState::PlaceChanged);
    // Return in the time field moved the cursor to row 1. The first box entry, the removal entry,
    // therefore applies to the run.
    key(box(), Qt::Key_Up, box()->count());
    EXPECT_EQ(box()->currentText(), QStringLiteral("=Eintrag löschen="));
    key(box(), Qt::Key_Return);
    EXPECT_EQ(state(1, 0), ScheduleModel::CellState::Removed);
    EXPECT_EQ(schedule->model()->index(1, 0).data().toString(), QStringLiteral("Entfernt"));

    schedule->save();
    waitIdle();
    {
        std::lock_guard<std::mutex> guard(sentLock);
        // Both removals, the jump's old id and the run's id, come before the jump's new entry on
        // the track, which keeps its 09:00 time.
        EXPECT_EQ(sent,
                  (std::vector<ScheduleChange>{{0, 0, {}, jumpItem},
                                               {0, 0, {}, runItem},
                                               {pairing(track, jump), squadId, QTime(9, 0), 0}}));
    }
    EXPECT_EQ(storedSchedule()[squadId],
              (Items{{QStringLiteral("Bahn/Weitsprung"), QStringLiteral("09:00")}}));
    EXPECT_EQ(cells()[0], QStringList{QStringLiteral("Bahn\nWeitsprung\n09:00")});
}

// A file that cannot be opened reads as empty, so the later checks fail instead of stopping the
// test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ScheduleWindowTest, TwoStationsOfASquadSwappedAreBothKept) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int run = discipline(QStringLiteral("50 m"));
    const int pit = place(QStringLiteral("Grube"), {jump});
    const int track = place(QStringLiteral("Bahn"), {run});
    const int squadId = squad({jump, run});
    scheduleItem(squadId, pairing(pit, jump), QTime(9, 0));
    scheduleItem(squadId, pairing(track, run), QTime(9, 30));
    schedule->show();
    waitIdle();

    // The run is taken out first (a pairing is held once per column), then both rows swap.
    goTo(1, 0);
    key(box(), Qt::Key_Up, box()->count());
    key(box(), Qt::Key_Return);
    goTo(0, 0);
    pickWithKeys(QStringLiteral("Bahn"), QStringLiteral("50 m"));
    key(box(), Qt::Key_Return);
    key(time(), Qt::Key_Return);
    // The cursor is in row 1 after the Return, so the pit pairing lands there. It gets the
    // proposed 09:30, 30 minutes after row 0.
    pickWithKeys(QStringLiteral("Grube"), QStringLiteral("Weitsprung"));
    key(box(), Qt::Key_Return);
    key(time(), Qt::Key_Return);
    EXPECT_EQ(cells()[0], (QStringList{QStringLiteral("Bahn\n50 m\n09:00"),
                                       QStringLiteral("Grube\nWeitsprung\n09:30")}));
    schedule->save();
    waitIdle();
    EXPECT_EQ(storedSchedule()[squadId],
              (Items{{QStringLiteral("Bahn/50 m"), QStringLiteral("09:00")},
                     {QStringLiteral("Grube/Weitsprung"), QStringLiteral("09:30")}}));
}

TEST_F(ScheduleWindowTest, TheCsvIsWindows1252WithSemicolonsAndFillsTheLinkedDocument) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int pit = place(QStringLiteral("Grube"), {jump});
    AgeClassInfoType ageInfo;
    ageInfo.Name = QStringLiteral("Klasse 3");
    ageInfo.MaxTeamMembers = -1;
    // The age class, team and squad are created through the server services, and the squad is
    // assigned the jump.
    const int k3 = client->cms().createAgeClass(ageInfo, event).AgeClass->AgeClassID;
    const int team =
        client->das().addTeam(TeamInfoDataType{QStringLiteral("Jürgens")}, k3, 0).Team->TeamID;
    const int foxes = client->das()
                          .addSquad(event, SquadInfoDataType{0, QStringLiteral("Füchse")}, k3,
                                    {team}, false, false)
                          .Squad->SquadID;
    client->dss().assignSquadsToDisc(AssignmentType::ASSIGN, jump, {foxes}, false, false);
    schedule->show();
    waitIdle();

    // Nothing scheduled yet: one sample line with ten stations from 09:30 on.
    const QString samplePath = folder.filePath(QStringLiteral("muster.csv"));
    {
        PrompterScript script;
        // The incomplete schedule asks before exporting; Yes continues and the file prompt is
        // answered with samplePath.
        script->expect(QStringLiteral("Unvollständige Zeitplaneinträge"), Answer::Yes,
                       QStringLiteral("Trotzdem exportieren?"));
        script->expectFile(QStringLiteral("Speichern unter"), samplePath);
        ASSERT_TRUE(schedule->exportCsv(true));
    }
    const QList<QByteArray> sample = readAll(samplePath).split('\n');
    // The header and the sample line, with no line break after the last line.
    ASSERT_EQ(sample.size(), 2);
    EXPECT_TRUE(sample[0].startsWith(csvField(QStringLiteral("%lcTeam%")) + ';'));
    // Lines end in CR before LF, and the header ends with the tenth station's start time.
    EXPECT_TRUE(sample[0].endsWith("Startzeit Station 10\r"));
    EXPECT_TRUE(sample[1].startsWith(csvField(QStringLiteral("Muster %lcTeam%")) + ';'));
    EXPECT_TRUE(
        sample[1].contains(";U10;Muster Riege (1);Musteranlage 1;Musterdisziplin 1;09:30;"));
    EXPECT_TRUE(sample[1].endsWith(";Musteranlage 10;Musterdisziplin 10;14:00"));

    // Per squad: the umlauts as single Windows-1252 bytes, no line break at the end.
    scheduleItem(foxes, pairing(pit, jump), QTime(9, 0));
    schedule->reloadFormData(false);
    waitIdle();
    const QString path = folder.filePath(QStringLiteral("riegen.csv"));
    {
        PrompterScript script;
        script->expectFile(QStringLiteral("Speichern unter"), path);
        ASSERT_TRUE(schedule->exportCsv(false));
    }
    const QByteArray bytes = readAll(path);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith('\r'));
    // The row holds the team, an empty club, the age class, the squad name with its index, and one
    // station. The nine remaining stations are each three empty fields.
    EXPECT_EQ(lines[1], QByteArray("J\xFCrgens;;Klasse 3;F\xFC"
                                   "chse (1);Grube;Weitsprung;09:00") +
                            QByteArray(";;;").repeated(9));

    // The linked document: its data file next to it with the fixed header words, then opened.
    const QString document = folder.filePath(QStringLiteral("Plan.docx"));
    {
        // An empty file is enough to serve as the linked document.
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The document path and its type are stored as UI info for this event; the reload below
    // enables the document actions.
    client->cms().setUiInfo(QStringLiteral("Comp_TeamScheduleDocPath"), document, event, false);
    client->cms().setUiInfo(QStringLiteral("Comp_TeamScheduleDocType"), QStringLiteral("SQUAD"),
                            event, false);
    schedule->reloadFormData(false);
    waitIdle();
    ASSERT_TRUE(schedule->printDocumentAction()->isEnabled());
    EXPECT_TRUE(schedule->discardDocumentAction()->isEnabled());
    // The installed opener records the URLs the form asks to open.
    test::RecordingShellOpener* opener = test::RecordingShellOpener::install();
    schedule->printDocument();
    const QString dataFile = folder.filePath(QStringLiteral("Riegenablaufplandaten.csv"));
    EXPECT_TRUE(readAll(dataFile).startsWith("Team;Verein;Altersklasse;Riege;Station 1;"));
    // The data file's row equals the per-squad export row.
    EXPECT_EQ(readAll(dataFile).split('\n').value(1), lines[1]);
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl::fromLocalFile(document)});

    // Discarded with its files: the link goes first, then both files.
    {
        PrompterScript script;
        script->expect(QStringLiteral("Ablaufplanvorlage verwerfen"), Answer::Yes,
                       QStringLiteral("Daten(csv)- und Ablaufplandatei"));
        schedule->discardDocument();
        waitIdle();
    }
    // Both the document and its data file are deleted, and the stored path is emptied.
    EXPECT_FALSE(QFile::exists(document));
    EXPECT_FALSE(QFile::exists(dataFile));
    EXPECT_TRUE(
        client->drs().getUiInfo(QStringLiteral("Comp_TeamScheduleDocPath"), event).Value.isEmpty());
    EXPECT_FALSE(schedule->printDocumentAction()->isEnabled());
    EXPECT_FALSE(schedule->discardDocumentAction()->isEnabled());

    // The set-up reports through the registry: another event's report changes nothing; a saved
    // path for this event fills the per-team data file and opens the document.
    auto* link = WindowRegistry::instance().as<IScheduleForm>(roles::ScheduleForm);
    ASSERT_NE(link, nullptr);
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A report for event+1 leaves this form's link unset.
    link->documentStatusChanged(IScheduleForm::PathSaved, document, QStringLiteral("TEAM"),
                                event + 1);
    EXPECT_FALSE(schedule->documentLink().linked());
    link->documentStatusChanged(IScheduleForm::PathSaved, document, QStringLiteral("TEAM"), event);
    // The per-team data file's name comes from the language string. Its row starts with the team,
    // and the document is opened a second time.
    const QString teamData = folder.filePath(
        replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%ablaufplandaten.csv")));
    EXPECT_TRUE(readAll(teamData).split('\n').value(1).startsWith("J\xFCrgens;;Klasse 3;"));
    EXPECT_EQ(opener->opened.size(), 2);
}

}  // namespace
}  // namespace plj::client
