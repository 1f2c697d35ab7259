// The result check window against the real server: what it lists for the providers of a result
// list, its OK panels and success message, sorting, and where a double click leads.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "EventWindowFixture.h"
#include "ScriptedPrompter.h"
#include "WaitFor.h"
#include "client/checks/TResultCheckForm.h"
#include "client/participants/TAthleteForm.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/ResultGridModel.h"
#include "client/results/TResultDialog.h"
#include "client/shell/Language.h"
#include "client/webui/TWebUIWindowHost.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

using Kind = ws::ResultValueType;

// Each test starts with an event named "Prüfung" open and with a result dialog and the check form
// registered in the WindowRegistry. The helpers below build disciplines, athletes, heat entries
// and results through the client's service proxies before a check runs.
class ResultCheckWindowTest : public EventWindowFixture<ResultCheckWindowTest> {
protected:
    // The raw pointers are taken before std::move hands ownership to the registry, because the
    // unique_ptr is empty after the move; the fixture reaches both windows only through entry_ and
    // check_.
    void SetUp() override {
        openEvent(QStringLiteral("Prüfung"));
        WindowRegistry& windows = WindowRegistry::instance();
        auto entry = std::make_unique<TResultDialog>();
        entry_ = entry.get();
        windows.adopt(roles::ResultDialog, std::move(entry));
        auto check = std::make_unique<TResultCheckForm>();
        check_ = check.get();
        check_->replaceLanguageLables();
        windows.adopt(roles::ResultCheckForm, std::move(check));
    }
    // Waiting first means no request of the form, the dialog or the communication thread is still
    // running when closeEvent is called.
    void TearDown() override {
        idle();
        closeEvent();
    }

    // Polls until the check form, the result dialog and the communication thread all report no
    // work. ASSERT_TRUE in a void helper only leaves this helper on failure, so the calling test
    // goes on with its next statement.
    void idle() {
        ASSERT_TRUE(waitFor([&] {
            return !check_->isBusy() && entry_->pendingRequests() == 0 &&
                   TCommunicationThread::RunningRequests() == 0;
        }));
    }
    // Creates the discipline on the server with results assigned by athlete or team and a result
    // table of the given number of attempts. It then stores two UI-info entries for the new
    // DisciplinID: the result value kind and the default result format.
    ws::DisciplinType discipline(const QString& name, Kind kind, int attempts = 1) {
        ws::DisciplinInfoType info;
        info.Name = name;
        info.ResultAssignment = ws::ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = ws::ResultTableType{false, attempts, QString()};
        // Dereferences the returned Disciplin without a check, so a failed creation surfaces here
        // rather than in a later call.
        const ws::DisciplinType d = *client_->cms().createDisciplin(info, event_).Disciplin;
        client_->cms().setUiInfo(TDisciplineInfo::kResultTypeKey, ResultValueTypeToUIInfo(kind),
                                 d.DisciplinID, false);
        client_->cms().setUiInfo(TDisciplineInfo::kResultFormatKey,
                                 ResultFormatToUIInfo(ResultFormat::Default), d.DisciplinID, false);
        return d;
    }
    int athlete(const QString& given, const QString& sur) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, sur};
        // Returns the AthleteID the server assigned, which enter and store take as input.
        return client_->das().addAthlete(info, 0, event_, false, 0).Athlete->AthleteID;
    }
    void enter(int disciplineId, int athleteId, int heat = 1) {
        // Heat defaults to 1, and the missing-result warning in the first test shows that heat
        // number in its third column.
        client_->dss().assignAthleteToHeat(athleteId, disciplineId, heat, false);
    }
    void store(int disciplineId, int athleteId, const ws::ResultType& r, int attempt = 1) {
        client_->das().setResult(disciplineId, 0, std::nullopt, athleteId, 0, r, attempt);
    }
    // Builds a Distance result with only DistanceInMeter set; rank below builds a Rank result the
    // same way with Rank set.
    static ws::ResultType metres(double m) {
        ws::ResultType r;
        r.Type_ = Kind::Distance;
        r.DistanceInMeter = m;
        return r;
    }
    static ws::ResultType rank(int n) {
        ws::ResultType r;
        r.Type_ = Kind::Rank;
        r.Rank = n;
        return r;
    }
    // The rows of a list as shown, cells joined by " | ".
    static QStringList rows(const QTreeView* view) {
        QStringList out;
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells.append(m->index(r, c).data().toString());
            // An empty cell leaves two spaces between separators, e.g. "Ben | Kohl |  | Keine
            // Leistungen" has an empty third column.
            out.append(cells.join(QStringLiteral(" | ")));
        }
        return out;
    }
    // What the view reports for a double click on the row as shown.
    static void doubleClick(QTreeView* view, int row) {
        // Emits the view's doubleClicked signal directly with the index of column 0. The connected
        // slots get the same index a real double click would deliver, without depending on row
        // geometry on screen.
        emit view->doubleClicked(view->model()->index(row, 0));
    }
    // The row as shown whose cells contain text.
    static int rowWith(const QTreeView* view, const QString& text) {
        const QStringList shown = rows(view);
        for (int r = 0; r < shown.size(); ++r) {
            // A substring match, so the first row containing the text wins; no match gives -1.
            if (shown[r].contains(text))
                return r;
        }
        return -1;
    }
    // Runs the check and waits until everything is idle, so the assertions that follow see the
    // finished lists and panels.
    void check(const QList<int>& ids, bool reportSuccess) {
        check_->checkWarnings(ids, reportSuccess);
        idle();
    }

    // Scripts the Prompter for the test: expectMessage queues an expected message, asked() records
    // what was shown and pending() counts expectations not yet met.
    PrompterScript prompter_;
    // Non-owning; the WindowRegistry owns both windows after SetUp.
    TResultDialog* entry_ = nullptr;
    TResultCheckForm* check_ = nullptr;
};

// Weitsprung has a result for Anna but none for Ben, so Ben gets a missing-result warning and,
// having no result at all, a row in the athlete list. Crosslauf has ranks 1 and 3, so rank 2 is
// reported as a gap between Anna and Carla. Carla has a result, so she is not in the athlete list.
TEST_F(ResultCheckWindowTest, ListsAnAthleteWithoutResultAndARankGapAndOpensResultEntryThere) {
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance);
    const ws::DisciplinType run = discipline(QStringLiteral("Crosslauf"), Kind::Rank);
    const int anna = athlete(QStringLiteral("Anna"), QStringLiteral("Berg"));
    const int ben = athlete(QStringLiteral("Ben"), QStringLiteral("Kohl"));
    const int carla = athlete(QStringLiteral("Carla"), QStringLiteral("Dorn"));
    enter(jump.DisciplinID, anna);
    enter(jump.DisciplinID, ben);
    enter(run.DisciplinID, anna);
    enter(run.DisciplinID, carla);
    store(jump.DisciplinID, anna, metres(3.1));
    store(run.DisciplinID, anna, rank(1));
    store(run.DisciplinID, carla, rank(3));

    check({jump.DisciplinID, run.DisciplinID}, false);
    ASSERT_TRUE(check_->isVisible());
    EXPECT_EQ(rows(check_->athleteList()), QStringList{"Ben | Kohl |  | Keine Leistungen"});
    QStringList warnings = rows(check_->warningList());
    // Sorting makes the comparison independent of the order in which the form lists its warnings.
    warnings.sort();
    EXPECT_EQ(warnings, (QStringList{"Crosslauf | Rang fehlt zwischen 1 und 3 | - | - | - | "
                                     "Zwischen Anna Berg und Carla Dorn",
                                     "Weitsprung | Fehlende Leistung | 1 | - | - | Ben Kohl"}));
    EXPECT_TRUE(check_->athleteGroup()->isEnabled());
    EXPECT_FALSE(check_->athletesOkPanel()->isVisible());
    EXPECT_FALSE(check_->warningsOkPanel()->isVisible());
    // Focus can only be checked when the window is active, which an unattended run may not give
    // it.
    EXPECT_TRUE(check_->closeButton()->hasFocus() || !check_->isActiveWindow());

    // The missing result: result entry at Ben's row.
    doubleClick(check_->warningList(), rowWith(check_->warningList(), "Fehlende Leistung"));
    idle();
    ASSERT_TRUE(entry_->isVisible());
    EXPECT_EQ(entry_->currentDiscipline(), jump.DisciplinID);
    const QModelIndex at = entry_->grid()->currentIndex();
    ASSERT_TRUE(at.isValid());
    // Column 3 of the result grid shows the name as "Surname, Given".
    EXPECT_EQ(at.siblingAtColumn(3).data().toString(), QStringLiteral("Kohl, Ben"));

    // The rank gap: result entry at Carla, the first one after it.
    doubleClick(check_->warningList(), rowWith(check_->warningList(), "Rang fehlt"));
    idle();
    EXPECT_EQ(entry_->currentDiscipline(), run.DisciplinID);
    EXPECT_EQ(entry_->grid()->currentIndex().siblingAtColumn(3).data().toString(),
              QStringLiteral("Dorn, Carla"));
}

// The check is given only the evaluation's ID and must reach Weitsprung through the evaluation's
// connected disciplines. All three athletes there have no result, so the athlete list holds three
// rows.
TEST_F(ResultCheckWindowTest, AnEvaluationIsCheckedThroughItsInputsAndTheListsSortByColumn) {
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance);
    for (const char* name : {"Zora", "Anton", "Mia"}) {
        const int a = athlete(QString::fromUtf8(name), QStringLiteral("Muster"));
        enter(jump.DisciplinID, a);
    }
    ws::ResultAggregatorInstanceInfoType info;
    info.TemplateID = 1;  // the best attempt
    info.ConnectedAggregators = {jump.DisciplinID};
    // This is the ID of the created result aggregator, not of the discipline, and it is what check
    // receives.
    const int best = client_->cms().assignResultAggregator(info).CreatedResultAggregator->ID;
    check({best}, false);
    ASSERT_TRUE(check_->isVisible());
    QTreeView* list = check_->athleteList();
    ASSERT_EQ(list->model()->rowCount(), 3);
    const auto firstNames = [&] {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out.append(list->model()->index(r, 0).data().toString());
        return out;
    };
    const auto clickHeader = [&](int section) {
        QHeaderView* header = list->header();
        // Clicks 4 pixels inside the section's left edge and 4 pixels from the top, so the click
        // lands in that column's header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 4, 4));
    };
    // The direction of the first click is not fixed by the test, so the check below accepts
    // ascending then descending or the reverse, as long as two clicks flip the order.
    clickHeader(0);
    const QStringList once = firstNames();
    clickHeader(0);
    const QStringList twice = firstNames();
    EXPECT_TRUE((once == QStringList{"Anton", "Mia", "Zora"} &&
                 twice == QStringList{"Zora", "Mia", "Anton"}) ||
                (twice == QStringList{"Anton", "Mia", "Zora"} &&
                 once == QStringList{"Zora", "Mia", "Anton"}))
        << once.join(',').toStdString() << " / " << twice.join(',').toStdString();
    // No rank gap and every missing result listed: only the athletes' OK panel stays hidden.
    EXPECT_FALSE(check_->warningsOkPanel()->isVisible());
    EXPECT_EQ(check_->warningList()->model()->rowCount(), 1);
}

// Anna has her only result, so there are no findings: both checks leave the window hidden, and
// only the one with reportSuccess true shows a message.
TEST_F(ResultCheckWindowTest, WithoutFindingsItClosesAndReportsSuccessOnlyWhenAsked) {
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance);
    const int anna = athlete(QStringLiteral("Anna"), QStringLiteral("Berg"));
    enter(jump.DisciplinID, anna);
    store(jump.DisciplinID, anna, metres(3.1));

    check({jump.DisciplinID}, false);  // silently
    EXPECT_FALSE(check_->isVisible());
    EXPECT_TRUE(prompter_->asked().isEmpty());

    // The expectation is queued before the check, so the scripted Prompter can match the message
    // when the form shows it.
    prompter_->expectMessage(QStringLiteral("Leistungen prüfen"),
                             QStringLiteral("keine Plausibilitätsprobleme festgestellt"));
    check({jump.DisciplinID}, true);
    EXPECT_FALSE(check_->isVisible());
    EXPECT_EQ(prompter_->pending(), 0);
    // The flag holds for one check only: a reload reports nothing.
    check_->reloadData();
    idle();
    // Still one question after reloadData, so the success flag of the previous check was not kept.
    EXPECT_EQ(prompter_->asked().size(), 1);
}

// Weitsprung has two attempts and Anna has only the first, so there is a warning but no athlete
// without any result. The athlete group is therefore disabled with its OK panel shown, while the
// warning group stays enabled.
TEST_F(ResultCheckWindowTest, OnlyAthletesWithoutResultsShowTheOtherPanelAndAFaultClosesIt) {
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance, 2);
    const ws::DisciplinType run = discipline(QStringLiteral("Crosslauf"), Kind::Rank);
    const int anna = athlete(QStringLiteral("Anna"), QStringLiteral("Berg"));
    enter(jump.DisciplinID, anna);
    store(jump.DisciplinID, anna, metres(3.1), 1);  // the second attempt is missing
    store(run.DisciplinID, anna, rank(1));
    check({jump.DisciplinID, run.DisciplinID}, false);
    ASSERT_TRUE(check_->isVisible());
    EXPECT_FALSE(check_->athleteGroup()->isEnabled());
    EXPECT_TRUE(check_->athletesOkPanel()->isVisible());
    EXPECT_TRUE(check_->warningGroup()->isEnabled());
    // The expected text goes through replaceLanguageString, so its placeholder is replaced the
    // same way the form's label is.
    EXPECT_EQ(
        check_->athletesOkPanel()->text(),
        replaceLanguageString(QStringLiteral("OK: Keine %lcAth_pl% ohne Einzelergebnis gefunden")));

    // No discipline with this ID was created in the test. The check fails, the form closes and the
    // error list gets an entry whose column 1 names the check.
    check({999999}, false);
    EXPECT_FALSE(check_->isVisible());
    ASSERT_GE(errors_->listView()->topLevelItemCount(), 1);
    EXPECT_EQ(errors_->listView()->topLevelItem(0)->text(1), QStringLiteral("Leistungen prüfen"));
}

// Anna is not entered in Weitsprung, so only Ben is listed. His row's double click must open the
// athlete form with Ben selected, which is polled because it may happen only after later events.
TEST_F(ResultCheckWindowTest, AnAthleteRowOpensTheAthleteWindowAtTheAthlete) {
    auto athletes = std::make_unique<TAthleteForm>();
    TAthleteForm* form = athletes.get();
    WindowRegistry::instance().adopt(roles::AthleteForm, std::move(athletes));
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance);
    athlete(QStringLiteral("Anna"), QStringLiteral("Berg"));
    const int ben = athlete(QStringLiteral("Ben"), QStringLiteral("Kohl"));
    enter(jump.DisciplinID, ben);
    check({jump.DisciplinID}, false);
    ASSERT_EQ(check_->athleteList()->model()->rowCount(), 1);
    doubleClick(check_->athleteList(), 0);
    ASSERT_TRUE(waitFor([&] { return form->isVisible() && form->currentAthleteId() == ben; }));
    idle();
}

// The web UI host gets the registry plus two callbacks, one returning the fixture's event_ and one
// taking an int that does nothing. checkResults with the evaluation's ID must open the check form
// over the discipline behind it.
TEST_F(ResultCheckWindowTest, TheBrowsersCheckRequestOpensTheWindowOverItsEvaluations) {
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance);
    enter(jump.DisciplinID, athlete(QStringLiteral("Ben"), QStringLiteral("Kohl")));
    ws::ResultAggregatorInstanceInfoType info;
    info.TemplateID = 1;
    info.ConnectedAggregators = {jump.DisciplinID};
    const int best = client_->cms().assignResultAggregator(info).CreatedResultAggregator->ID;
    TWebUIWindowHost host(WindowRegistry::instance(), {[this] { return event_; }, [](int) {}});
    ASSERT_TRUE(host.checkResults({best}));
    idle();
    EXPECT_TRUE(check_->isVisible());
    // Ben is entered but has no result, so he appears exactly as in the first test.
    EXPECT_EQ(rows(check_->athleteList()), QStringList{"Ben | Kohl |  | Keine Leistungen"});
}

}  // namespace
}  // namespace plj::client::test
