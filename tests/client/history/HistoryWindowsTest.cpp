// The result history windows against the real server: the event's changes with an undo per
// line, the refusal when another station changed the value since, and the cell window with the
// undo that result entry calls through the registry.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeView>

#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/SessionStartHook.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/history/HistoryCommands.h"
#include "client/history/ResultChangeModel.h"
#include "client/history/TResultCellHistoryForm.h"
#include "client/history/TResultChangesForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IResultHistory.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

// Window titles that the scripted prompter matches its expected questions and messages against.
const QString kChanges = QStringLiteral("Ergebnisänderungen");
const QString kCell = QStringLiteral("Verlauf des Ergebnisses");

class HistoryWindowsTest : public ::testing::Test {
protected:
    // One server and one typing client serve every test of the suite; each test gets its own event
    // in SetUp.
    static void SetUpTestSuite() {
        server_ = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server_->start()) << server_->output().toStdString();
        typist_ = std::make_unique<TestClient>(server_->baseUrl());
    }
    static void TearDownTestSuite() {
        typist_.reset();
        server_.reset();
    }
    void SetUp() override {
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
        // TearDown clears the session start hook again with an empty one.
        installStationAnnouncement();
        // The counter persists across tests, so every event on the shared server gets a distinct
        // name, such as "Verlauf 1", then "Verlauf 2".
        static int events = 0;
        const ws::CompetitionType event =
            typist_->create(QStringLiteral("Verlauf %1").arg(++events));
        event_ = event.ID;
        CurrentCompetition::instance().set(event);

        ws::DisciplinInfoType info;
        info.Name = QStringLiteral("Weitsprung");
        info.ResultAssignment = ws::ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = ws::ResultTableType{false, 3, QString()};
        info.SquadAssignment = ws::SquadAssignmentType::teamDistributed;
        discipline_ = typist_->cms().createDisciplin(info, event_).Disciplin->DisciplinID;
        ws::AthleteInfoDataType athlete;
        athlete.Name = ws::AthleteNameType{QStringLiteral("Clara"), QStringLiteral("Ludwig")};
        athlete_ = typist_->das().addAthlete(athlete, 0, event_, false, 0).Athlete->AthleteID;
        // Assigns the athlete to heat 1 of the discipline.
        typist_->dss().assignAthleteToHeat(athlete_, discipline_, 1, false);
    }
    void TearDown() override {
        setSessionStartHook({});
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    void type(double metres) {
        ws::ResultType r;
        r.Type_ = ws::ResultValueType::Distance;
        r.DistanceInMeter = metres;
        // Always writes attempt 1 through the typing client, so each call adds one change to the
        // same cell.
        typist_->das().setResult(discipline_, 0, std::nullopt, athlete_, 0, r, 1);
    }
    double stored() {
        for (const ws::AssignedResultType& r : typist_->drs().getResultTable(discipline_).Results) {
            if (r.AthleteId == athlete_ && r.Attempt == 1)
                return r.DistanceInMeter;
        }
        // Returns -1 while the athlete has no attempt-1 result; no stored distance equals it.
        return -1;
    }
    static QString cell(const ResultChangeModel& model, int row, int column) {
        return model.data(model.index(row, column)).toString();
    }
    void load(TResultChangesForm& form, int expectedRows) {
        // The filter is set to all periods so that no change is left out because of when it
        // happened.
        form.periodFilter()->setCurrentIndex(
            form.periodFilter()->findData(TResultChangesForm::All));
        form.reloadData();
        // Waits until the form is no longer busy and exactly expectedRows rows are listed. On
        // failure the message shows the count that was reached.
        ASSERT_TRUE(waitFor([&] {
            return !form.isBusy() && form.model()->rowCount() == expectedRows;
        })) << form.model()->rowCount();
    }

    static inline std::unique_ptr<ServerProcess> server_;
    static inline std::unique_ptr<TestClient> typist_;
    int event_ = 0;
    int discipline_ = 0;
    int athlete_ = 0;
    PrompterScript prompter_;
};

TEST_F(HistoryWindowsTest, TheChangesWindowPutsATypoBackAndNamesTheStationThatDidIt) {
    type(3.40);
    type(3.04);
    TResultChangesForm form;
    // Two typed values give two change rows. Row 0 is the newest, the change from 3,40 to 3,04.
    load(form, 2);
    const ResultChangeModel& model = *form.model();
    EXPECT_EQ(cell(model, 0, ResultChangeModel::Discipline), QStringLiteral("Weitsprung"));
    EXPECT_EQ(cell(model, 0, ResultChangeModel::Participant), QStringLiteral("Ludwig, Clara"));
    // The typing client announces no station, so its session is shown in place of a station name.
    EXPECT_TRUE(cell(model, 0, ResultChangeModel::Station).startsWith(QLatin1String("Sitzung")))
        << "the typing session named no station";
    EXPECT_TRUE(cell(model, 0, ResultChangeModel::Change).contains(QStringLiteral("→ 3,04")))
        << cell(model, 0, ResultChangeModel::Change).toStdString();

    prompter_->expect(kChanges, Prompter::Answer::Yes, QStringLiteral("wieder 3,40"));
    // Undoing row 0 restores the value from before that change, once the user confirms a prompt
    // that must mention the restored value. The undo itself becomes a new top row, attributed to
    // the name stationName() returns.
    form.undoRow(0);
    load(form, 3);
    EXPECT_EQ(prompter_->pending(), 0);
    EXPECT_DOUBLE_EQ(stored(), 3.40);
    EXPECT_TRUE(
        cell(model, 0, ResultChangeModel::Change).contains(QStringLiteral("3,04m → 3,40m")));
    EXPECT_EQ(cell(model, 0, ResultChangeModel::Station), stationName());

    // Declined: nothing is sent.
    prompter_->expect(kChanges, Prompter::Answer::No);
    form.undoRow(0);
    // A declined prompt sends no request, so the form is not busy afterwards and the stored value
    // stays.
    EXPECT_FALSE(form.isBusy());
    EXPECT_DOUBLE_EQ(stored(), 3.40);
}

TEST_F(HistoryWindowsTest, AnUndoOverAnotherStationsNewerValueIsRefusedWithThatValue) {
    type(3.40);
    type(3.04);
    TResultChangesForm form;
    load(form, 2);
    // The list still shows 3,40 → 3,04 as its newest row, while the server now holds 3,10.
    type(3.10);  // another station, after the list was loaded

    // After confirming, the undo is refused with a message that must name the current value.
    prompter_->expect(kChanges, Prompter::Answer::Yes)
        .expectMessage(kChanges, QStringLiteral("lautet jetzt 3,10 m"));
    form.undoRow(0);
    ASSERT_TRUE(waitFor([&] { return prompter_->pending() == 0 && !form.isBusy(); }));
    // The newer value from the other station is left in place.
    EXPECT_DOUBLE_EQ(stored(), 3.10);
}

TEST_F(HistoryWindowsTest, ResultEntryReachesTheCellHistoryAndItsUndoThroughTheRegistry) {
    type(3.40);
    type(3.04);
    WindowRegistry::instance().adopt(roles::ResultCellHistoryForm,
                                     std::make_unique<TResultCellHistoryForm>());
    // The registry returns the window through the IResultHistory interface that result entry
    // calls. The cast below reaches the same object, to read its model.
    auto* history = WindowRegistry::instance().as<IResultHistory>(roles::ResultCellHistoryForm);
    ASSERT_NE(history, nullptr);
    auto* form = static_cast<TResultCellHistoryForm*>(
        WindowRegistry::instance().form(roles::ResultCellHistoryForm));

    history->showCellHistory(discipline_, athlete_, 0, 1, QStringLiteral("Ludwig, Versuch 1"));
    ASSERT_TRUE(waitFor([&] { return form->model()->rowCount() == 2; }));
    // The cell window lists the oldest change first: of the two changes, row 0 is the one from no
    // result to 3,40.
    EXPECT_TRUE(cell(*form->model(), 0, ResultChangeModel::Change).startsWith(u"kein Ergebnis"));

    prompter_->expect(kCell, Prompter::Answer::Yes);
    std::optional<bool> changed;
    // The callback reports whether a change was made; it arrives asynchronously, hence the wait.
    history->undoLastChange(form, discipline_, athlete_, 0, 1, [&](bool c) { changed = c; });
    ASSERT_TRUE(waitFor([&] { return changed.has_value(); }));
    EXPECT_TRUE(*changed);
    EXPECT_DOUBLE_EQ(stored(), 3.40);
    // The undo adds a third change to the cell's history.
    ASSERT_TRUE(waitFor([&] { return form->model()->rowCount() == 3; }));

    // A cell without any change: nothing to undo, and the caller hears so.
    prompter_->expect(kCell, Prompter::Answer::Yes)
        .expectMessage(kCell, QStringLiteral("keine Änderung"));
    changed.reset();
    // The same cell arguments with 2 in place of 1, a cell the typing client never wrote.
    history->undoLastChange(form, discipline_, athlete_, 0, 2, [&](bool c) { changed = c; });
    ASSERT_TRUE(waitFor([&] { return changed.has_value(); }));
    EXPECT_FALSE(*changed);
}

}  // namespace
}  // namespace plj::client::test
