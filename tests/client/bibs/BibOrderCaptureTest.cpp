// Capturing a finish order by bib through the window against the real server (ties, shifts,
// bibs of non-participants), the rank list it keeps, and the bib choice.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "EventWindowFixture.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/bibs/BibRankList.h"
#include "client/bibs/TAquireBibOrderForm.h"
#include "client/bibs/TChooseBibForm.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/ResultFormat.h"
#include "client/results/ResultGridModel.h"
#include "client/results/TResultDialog.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

// In parseBibs, any non-digit splits the text, so '-' is a separator and not a sign: " 3;x4--5 "
// reads 3, 4, 5. A repeated bib is kept once, text without digits gives nothing, and a 14-digit
// number beyond the int range is dropped rather than cut.
TEST(BibRankListTest, TypedBibsAreReadOnceEachInOrder) {
    const std::vector<std::pair<QString, QList<int>>> cases{
        {QStringLiteral("12, 15"), {12, 15}},
        {QStringLiteral("7 7"), {7}},
        {QStringLiteral(" 3;x4--5 "), {3, 4, 5}},
        {QStringLiteral(""), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral("0"), {0}},
        {QStringLiteral("99999999999999"), {}}};
    for (const auto& [text, bibs] : cases)
        EXPECT_EQ(BibRankList::parseBibs(text), bibs) << text.toStdString();
}

// A tie of n bibs on place p uses places p to p+n-1. Bibs 12 and 15 on place 3 cover places 3 and
// 4, so the add at 4 falls inside the tie and makes no row, and Dora's row is 5. Place 2 was never
// filled, so it shows as an empty row and hasGap reports it.
TEST(BibRankListTest, ATieTakesAsManyPlacesAsItHasBibs) {
    BibRankList list;
    list.add(1, 11, {1, QStringLiteral("A")});
    list.add(3, 12, {2, QStringLiteral("B")});  // place 2 stays open
    list.add(3, 15, {3, QStringLiteral("C")});
    list.add(4, 99, {});  // inside the tie's places: no item of its own
    list.add(5, 20, {4, QStringLiteral("D")});
    // appendFree adds the empty row for the next free place: 6, after the single bib on place 5.
    list.appendFree();
    std::vector<std::pair<int, QString>> shown;
    for (const TRankItem& item : list.items())
        shown.emplace_back(item.rank, BibRankList::bibText(item));
    EXPECT_EQ(shown, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("11")},
                                                           {2, QString()},
                                                           {3, QStringLiteral("12,15")},
                                                           {5, QStringLiteral("20")},
                                                           {6, QString()}}));
    EXPECT_TRUE(list.hasGap());
    // The names of a tie are joined with ", " in the order the bibs were added.
    EXPECT_EQ(BibRankList::nameText(list.items()[2]), QStringLiteral("B, C"));

    // Two bibs of one participant, and a bib of nobody, are marked.
    BibRankList odd;
    // Both bibs go to place 1, so they form a tie over places 1 and 2 and the add at place 3
    // follows without a gap; after place 3 the next free place is 4.
    odd.add(1, 5, {7, QStringLiteral("Eva")});
    odd.add(1, 6, {7, QStringLiteral("Eva")});
    odd.add(3, 0, {});
    ASSERT_EQ(odd.items().size(), 2U);
    // Bibs 5 and 6 both belong to participant 7, so the name appears once, marked with "!!! ".
    EXPECT_EQ(BibRankList::nameText(odd.items()[0]), QStringLiteral("!!! Eva"));
    // The row for bib 0 with no participant shows "-" in both the name and the bib column.
    EXPECT_EQ(BibRankList::nameText(odd.items()[1]), QStringLiteral("-"));
    EXPECT_EQ(BibRankList::bibText(odd.items()[1]), QStringLiteral("-"));
    EXPECT_FALSE(odd.hasGap());
    EXPECT_EQ(odd.nextFreeRank(), 4);
}

// Each test opens a fresh event named Zieleinlauf and creates a new capture form. TearDown first
// waits until the form has no pending requests, so none is still in flight when the form is
// destroyed, and closes the event only after that.
class BibOrderCaptureTest : public EventWindowFixture<BibOrderCaptureTest> {
protected:
    void SetUp() override {
        openEvent(QStringLiteral("Zieleinlauf"));
        form_ = std::make_unique<TAquireBibOrderForm>();
    }
    void TearDown() override {
        waitIdle();
        form_.reset();
        closeEvent();
    }

    // Creates a discipline whose results are assigned by bib, with the given number of attempts,
    // and returns its server ID.
    int discipline(int attempts = 1) {
        ws::DisciplinInfoType info;
        info.Name = QStringLiteral("Crosslauf");
        info.ResultAssignment = ws::ResultAssignmentType::byBib;
        info.ResultTableType = ws::ResultTableType{false, attempts, QString()};
        return client_->cms().createDisciplin(info, event_).Disciplin->DisciplinID;
    }
    // Adds an athlete named given Muster with the given bibs to the event. A disciplineId of 0
    // puts the athlete in no heat, which is how a participant who is not entered is made.
    int athlete(const QString& given, std::vector<int> bibs, int disciplineId) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, QStringLiteral("Muster")};
        info.Bib = std::move(bibs);
        const int id = client_->das().addAthlete(info, 0, event_, false, 0).Athlete->AthleteID;
        if (disciplineId != 0)
            client_->dss().assignAthleteToHeat(id, disciplineId, 1, false);
        return id;
    }
    // An ASSERT inside a void helper only returns from the helper, but gtest still marks the test
    // as failed.
    void waitIdle() {
        if (form_) {
            ASSERT_TRUE(waitFor([&] { return form_->pendingRequests() == 0; }));
        }
    }
    // Types the bibs into a row's bib cell and presses Enter.
    void type(int row, const QString& text) {
        QTableWidget* grid = form_->grid();
        ASSERT_TRUE(grid->isEnabled());
        ASSERT_LT(row, grid->rowCount());
        // Column 1 holds the bibs, column 0 the rank and column 2 the names.
        grid->setCurrentCell(row, 1);
        grid->editItem(grid->item(row, 1));
        // The open editor is looked up as a child QLineEdit of the grid. If there is none, the
        // cell could not be edited and the test stops here.
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Selecting first makes the typed text replace the cell's old bibs, which the retyping of
        // a place depends on.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text to the grid from the event loop.
        QCoreApplication::processEvents();
        waitIdle();
        // The closed editor is deleted now, so findChild in the next call cannot return the old
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The grid as "rank|bibs|names" lines.
    QStringList shown() const {
        // An empty row shows as "1||": a rank with no bibs and no names.
        QStringList rows;
        const QTableWidget* grid = form_->grid();
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << QStringLiteral("%1|%2|%3")
                        .arg(grid->item(r, 0)->text(), grid->item(r, 1)->text(),
                             grid->item(r, 2)->text());
        return rows;
    }
    // The server's ranking as (rank, bib).
    std::vector<std::pair<int, int>> ranking(int disciplineId, int attempt = 1) {
        std::vector<std::pair<int, int>> out;
        for (const ws::BibRankType& r : client_->drs().getBibRanking(disciplineId, attempt))
            out.emplace_back(r.Rank, r.AssignedBib);
        return out;
    }
    // Reads the shared error window, one string per entry with its columns joined by '|', so tests
    // can search for message text in any column.
    QStringList errors() const {
        QStringList rows;
        for (int i = 0; i < errors_->listView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = errors_->listView()->topLevelItem(i);
            QStringList columns;
            for (int c = 0; c < item->columnCount(); ++c)
                columns << item->text(c);
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Prompts raised by the form are answered from the expectations the tests set on it.
    PrompterScript prompter_;
    std::unique_ptr<TAquireBibOrderForm> form_;
};

// Anna 11, Ben 12, Cleo 15 and Dora 20 are all in heat 1 of a race with one attempt. The grid
// starts with a single empty row for place 1.
TEST_F(BibOrderCaptureTest, ATieGivesTheTiedAthletesTheSamePlace) {
    const int race = discipline();
    const int anna = athlete(QStringLiteral("Anna"), {11}, race);
    const int ben = athlete(QStringLiteral("Ben"), {12}, race);
    const int cleo = athlete(QStringLiteral("Cleo"), {15}, race);
    const int dora = athlete(QStringLiteral("Dora"), {20}, race);

    // The attempt's data loads through requests, so the test waits for them before the grid is
    // read.
    form_->showDialog(race, 1);
    waitIdle();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->caption()->text(), QStringLiteral("Disziplin: Crosslauf (Durchgang 1)"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("1||")});

    type(0, QStringLiteral("11"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("1|11|Anna Muster"), QStringLiteral("2||")}));
    EXPECT_EQ(form_->grid()->currentRow(), 1) << "the cursor moves down";
    // Two bibs on one place: both get rank 2 and the next free place is 4.
    type(1, QStringLiteral("12, 15"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("1|11|Anna Muster"),
                                    QStringLiteral("2|12,15|Ben Muster, Cleo Muster"),
                                    QStringLiteral("4||")}));
    // The repeated bib is read once, so place 4 gets only bib 20. The server lists the tie as two
    // entries, both with rank 2.
    type(2, QStringLiteral("20 20"));
    EXPECT_EQ(ranking(race),
              (std::vector<std::pair<int, int>>{{1, 11}, {2, 12}, {2, 15}, {4, 20}}));

    // The places as the result table gives them to the athletes.
    std::map<int, int> places;
    for (const ws::AssignedResultType& r : client_->drs().getResultTable(race).Results) {
        EXPECT_EQ(r.Type_, ws::ResultValueType::Rank);
        places[r.AthleteId] = r.Rank;
    }
    // Ben and Cleo share place 2 and Dora gets place 4, the same places the grid shows.
    EXPECT_EQ(places, (std::map<int, int>{{anna, 1}, {ben, 2}, {cleo, 2}, {dora, 4}}));
    // No error entry: every bib belonged to an athlete entered in the race.
    EXPECT_EQ(errors(), QStringList());

    // Deleting the tied place moves the following ones forward by two.
    form_->deleteRank(1);
    waitIdle();
    // The tie covered places 2 and 3, so Dora moves from 4 to 2, and the empty row follows at 3.
    EXPECT_EQ(ranking(race), (std::vector<std::pair<int, int>>{{1, 11}, {2, 20}}));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("1|11|Anna Muster"),
                                    QStringLiteral("2|20|Dora Muster"), QStringLiteral("3||")}));
}

// Uses attempt 2 of a race with two attempts. Ben has bibs 12 and 13, and Olga has bib 30 but is
// in no heat.
TEST_F(BibOrderCaptureTest, ChangedPlacesAndStrayBibsAreStoredAndReported) {
    const int race = discipline(2);
    athlete(QStringLiteral("Anna"), {11}, race);
    athlete(QStringLiteral("Ben"), {12, 13}, race);
    athlete(QStringLiteral("Olga"), {30}, 0);  // not entered in the race

    form_->showDialog(race, 2);
    waitIdle();
    type(0, QStringLiteral("11"));
    // Bib 30 is stored on place 2 although Olga is not entered; the form only reports this in the
    // error window.
    type(1, QStringLiteral("30"));
    EXPECT_EQ(ranking(race, 2), (std::vector<std::pair<int, int>>{{1, 11}, {2, 30}}));
    EXPECT_TRUE(ranking(race, 1).empty()) << "only the chosen attempt";
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(
        QStringLiteral("Achtung: Startnummer 30 ist nicht für diese Disziplin gemeldet")))
        << errors()[0].toStdString();
    EXPECT_EQ(shown()[1], QStringLiteral("2|30|Olga Muster"));

    // A place retyped: the old bib loses its result.
    type(0, QStringLiteral("12"));
    // Bib 11 no longer appears on the server, and place 1 now holds bib 12.
    EXPECT_EQ(ranking(race, 2), (std::vector<std::pair<int, int>>{{1, 12}, {2, 30}}));
    // Ben's other bib on another place is pointed out.
    type(2, QStringLiteral("13"));
    // The second error names bib 12, Ben's other bib, which already holds place 1.
    ASSERT_EQ(errors().size(), 2);
    EXPECT_TRUE(errors()[1].contains(QStringLiteral("12 ist schon der Rang 1 zugewiesen")))
        << errors()[1].toStdString();

    // A place inserted above the first leaves place 1 open: closing asks first.
    form_->insertAbove(0);
    waitIdle();
    // Every stored place moves down by one (12 to 2, 30 to 3, 13 to 4), so place 1 is left without
    // a bib.
    EXPECT_EQ(ranking(race, 2), (std::vector<std::pair<int, int>>{{2, 12}, {3, 30}, {4, 13}}));
    EXPECT_EQ(shown().first(), QStringLiteral("1||"));
    // With place 1 open, closing asks first: No keeps the form visible, Yes closes it.
    prompter_->expect(QStringLiteral("Erfassungsfenster Schließen?"), Prompter::Answer::No);
    form_->close();
    EXPECT_TRUE(form_->isVisible());
    prompter_->expect(QStringLiteral("Erfassungsfenster Schließen?"), Prompter::Answer::Yes);
    form_->close();
    EXPECT_FALSE(form_->isVisible());

    // Rows outside the list are refused.
    form_->storeRow(99);
    form_->deleteRank(-1);
    // Each refused row adds one error entry, so the count goes from 2 to 4.
    EXPECT_EQ(errors().size(), 4);
}

// Attempt 2 of a race with only one attempt leaves the form hidden without an error entry. A
// discipline removed on the server also leaves it hidden but adds one entry.
TEST_F(BibOrderCaptureTest, ADisciplineWithFewerAttemptsOrOfAnotherEventIsNotShown) {
    const int race = discipline(1);
    form_->showDialog(race, 2);
    waitIdle();
    EXPECT_FALSE(form_->isVisible());

    // The race is removed on the server before the form asks for it again.
    client_->cms().removeDisciplin(race, true, true);
    form_->showDialog(race, 1);
    waitIdle();
    EXPECT_FALSE(form_->isVisible());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("Disziplin wurde nicht mehr gefunden")))
        << errors()[0].toStdString();
}

// With no bibs, ChooseBib returns 0. The second argument decides whether this is reported in the
// error window, and no dialog is shown in either case.
TEST_F(BibOrderCaptureTest, ABibIsChosenFromTheParticipantsBibs) {
    TChooseBibForm choose;
    EXPECT_EQ(choose.ChooseBib({}, false), 0);
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(choose.ChooseBib({}, true), 0);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("keine Startnummer zugeordnet")));
    EXPECT_FALSE(choose.isVisible());

    // The answers of the user: the second bib with Ok, the preselected one with Enter, none
    // with Esc.
    std::vector<std::function<void()>> answers{[&] {
                                                   choose.list()->setCurrentRow(1);
                                                   QTest::mouseClick(choose.okButton(),
                                                                     Qt::LeftButton);
                                               },
                                               [&] { QTest::keyClick(&choose, Qt::Key_Return); },
                                               [&] { QTest::keyClick(&choose, Qt::Key_Escape); }};
    std::size_t next = 0;
    QObject::connect(
        &choose, &TChooseBibForm::choosing, &choose, [&] { answers.at(next++)(); },
        Qt::QueuedConnection);
    // Row 1 of {5, 7} is bib 7, confirmed with Ok.
    EXPECT_EQ(choose.ChooseBib({5, 7}, true), 7);
    EXPECT_FALSE(choose.isVisible());
    // Enter accepts the preselected entry, the first bib, 5.
    EXPECT_EQ(choose.ChooseBib({5, 7}, true), 5);
    // Esc cancels, and ChooseBib returns 0.
    EXPECT_EQ(choose.ChooseBib({5, 7}, true), 0);
    // Each of the three answers ran exactly once.
    EXPECT_EQ(next, 3u);
}

// The race's result type is set to ranks through its UI info before result entry opens, and the
// rank button is asserted to be enabled after loading. Both windows are registered, so result
// entry can find the capture form.
TEST_F(BibOrderCaptureTest, ResultEntryOpensTheCaptureForAnAttemptAndShowsItsRanks) {
    const int race = discipline(2);
    client_->cms().setUiInfo(TDisciplineInfo::kResultTypeKey,
                             ResultValueTypeToUIInfo(ws::ResultValueType::Rank), race, false);
    athlete(QStringLiteral("Anna"), {11}, race);
    TResultDialog entry;
    WindowRegistry::instance().add(roles::ResultDialog, &entry);
    WindowRegistry::instance().add(roles::AquireBibOrderForm, form_.get());
    entry.showAndLoadDisciplin(race, 1, 0, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return entry.pendingRequests() == 0; }));
    ASSERT_TRUE(entry.rankButton()->isEnabled());

    // The entered attempt 3 is outside the two attempts of the race: a message is shown and the
    // form stays hidden. Entering 2 then opens it with that attempt.
    prompter_->expectInput(QStringLiteral("Laufnummer wählen"), QStringLiteral("3"));
    prompter_->expectMessage(QStringLiteral("Rangfolge erfassen"),
                             QStringLiteral("Ungültige Versuchsnummer"));
    entry.captureRanking();
    EXPECT_FALSE(form_->isVisible());
    prompter_->expectInput(QStringLiteral("Laufnummer wählen"), QStringLiteral("2"));
    entry.captureRanking();
    waitIdle();
    ASSERT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->caption()->text(), QStringLiteral("Disziplin: Crosslauf (Durchgang 2)"));

    // The stored place reaches the grid of result entry.
    type(0, QStringLiteral("11"));
    ASSERT_TRUE(waitFor([&] { return entry.pendingRequests() == 0; }));
    // Row 0 is Anna, the only athlete. The place stored through the capture form shows up in the
    // cell at columnOf(2), with a value and committed status.
    const auto* model = static_cast<const ResultGridModel*>(entry.grid()->model());
    const QModelIndex cell = model->index(0, model->columnOf(2));
    EXPECT_EQ(CellStatus(cell.data(ResultGridModel::StatusRole).toInt()), CellStatus::Committed);
    EXPECT_FALSE(cell.data().toString().isEmpty());
}

}  // namespace
}  // namespace plj::client::test
