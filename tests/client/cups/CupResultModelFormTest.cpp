// The cup result modelling window against the real server, offscreen: aggregator boxes dropped
// with the drag data of the discipline window's tree become cup evaluations (free space) or
// their sources (a row), the context menu, the question about event parameters, a cup that
// vanished and a refused source.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/cups/TCupResultModelForm.h"
#include "client/evaluation/AggregatorDragData.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using Answer = Prompter::Answer;

// One event with a points discipline.
struct Event {
    Event(TestClient& c, const QString& name) : event(c.create(name)) {
        DisciplinInfoType info;
        info.Name = QStringLiteral("Dreikampf");
        info.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = ResultTableType{false, 1, QString()};
        discipline = c.cms().createDisciplin(info, event.ID).Disciplin->DisciplinID;
        c.cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Distance"),
                          discipline, false);
        c.cms().setUiInfo(QStringLiteral("Disciplin_ResultFormat"), QStringLiteral("Points"),
                          discipline, false);
    }
    CompetitionType event;
    int discipline = 0;
};

class CupResultModelFormTest : public ServerTestSuite<CupResultModelFormTest> {
protected:
    void SetUp() override {
        // The window's own communication thread reaches the test server through this URL holder;
        // the TestClient built next is a separate way in, which the tests use to prepare data and
        // to check what the server stored.
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
        // The current test's name goes into the names of both events and the cup, so each test's
        // data carry different names.
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        a = std::make_unique<Event>(*client, name + QStringLiteral(" A"));
        b = std::make_unique<Event>(*client, name + QStringLiteral(" B"));
        cup = client->css().createCup(CupInfoDataType{name, 2, 2}).CupID;
        client->css().assignCompetitions(cup, {a->event.ID, b->event.ID});
        // Event A is the open event; the menu check later depends on it feeding the row, and
        // TearDown clears it again.
        CurrentCompetition::instance().set(a->event);

        WindowRegistry& registry = WindowRegistry::instance();
        // The error window is registered under its role before the modelling window, because
        // errorsWith looks it up by that role to read the reported failures.
        registry.adopt(roles::ExceptionForm, std::make_unique<TExceptionForm>());
        auto made = std::make_unique<TCupResultModelForm>();
        // The raw pointer is taken before ownership moves into the registry and stays usable until
        // TearDown clears the registry.
        form = made.get();
        form->replaceLanguageLables();
        registry.adopt(roles::CupResultModelForm, std::move(made));
    }
    void TearDown() override {
        // Pending requests are waited for before the registry destroys the windows, so none is
        // still running when they go.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }
    static void waitIdle() {
        // An ASSERT inside a helper only returns from the helper, so a timeout here marks the test
        // failed but the calling test goes on.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }
    // Shows the window with the test's cup chosen and loaded.
    void open() {
        form->show();
        waitIdle();
        // The cup box stores cup ids as item data; choosing the test's cup loads it, and only then
        // is the list expected to be enabled.
        const int index = form->cupBox()->findData(cup);
        ASSERT_GE(index, 0);
        form->cupBox()->setCurrentIndex(index);
        waitIdle();
        ASSERT_TRUE(form->list()->isEnabled());
    }
    // A drop of a tree box as the discipline window's tree hands it over; row -1: below the
    // rows.
    void drop(int id, int type, int row) {
        QMimeData mime;
        // The drag data are written as the discipline window's tree writes them: an id, the
        // caption "Box" and a type; the tests use type 0 for a discipline's own results and type 1
        // for an aggregator.
        AggregatorDragData{id, QStringLiteral("Box"), type}.writeTo(mime);
        QWidget* viewport = form->list()->viewport();
        // A row number aims at the centre of that row's first cell; -1 aims 5 pixels from the left
        // and 2 above the bottom of the viewport, which lies below the rows while the list holds
        // only a few.
        const QPoint at = row >= 0 ? form->list()->visualRect(form->model()->index(row, 0)).center()
                                   : QPoint(5, viewport->height() - 2);
        // The enter event must be accepted before the drop is sent, at the same point and with the
        // copy action.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropEvent(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropEvent);
        // The requests the drop starts are waited for, so the caller can query the server straight
        // after.
        waitIdle();
    }
    std::vector<AggregatorTreeNodeType> cupEvaluations() {
        // The cup's evaluations are read from the server, not from the window, so they show what a
        // drop really changed.
        return client->crs().getCupAggregators(cup);
    }
    int aggregator(int templateId, int input, const std::vector<QString>& parameters) {
        // Creates an event aggregator from the given template with one input and the given
        // parameters, and returns the id of the created aggregator.
        return client->cms()
            .assignResultAggregator(
                ResultAggregatorInstanceInfoType{templateId, {input}, parameters})
            .CreatedResultAggregator->ID;
    }
    // Counts matching cells, not rows: a row that names part in two columns counts twice.
    static int errorsWith(const QString& part) {
        auto* errors =
            static_cast<TExceptionForm*>(WindowRegistry::instance().form(roles::ExceptionForm));
        int found = 0;
        for (int i = 0; i < errors->listView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = errors->listView()->topLevelItem(i);
            for (int c = 0; c < item->columnCount(); ++c)
                found += item->text(c).contains(part) ? 1 : 0;
        }
        return found;
    }

    std::unique_ptr<TestClient> client;
    std::unique_ptr<Event> a;
    std::unique_ptr<Event> b;
    int cup = 0;
    TCupResultModelForm* form = nullptr;
};

TEST_F(CupResultModelFormTest, DroppedBoxesBecomeCupEvaluationsAndTheirSources) {
    // Any question asked during the test is recorded; the last check expects that none was asked.
    PrompterScript prompts;
    // Template 12 on event A's discipline with parameter "2"; the rows below show it captioned
    // "Cup-Summe".
    const int sum = aggregator(12, a->discipline, {QStringLiteral("2")});
    open();
    EXPECT_EQ(form->model()->rowCount(), 0);

    // The discipline's own results on free space: nothing happens.
    drop(a->discipline, 0, -1);
    EXPECT_TRUE(cupEvaluations().empty());

    // Dropped on free space, the aggregator becomes the cup's one evaluation. Its row keeps the
    // event and discipline it came from, and column 2 shows the aggregator's id.
    drop(sum, 1, -1);
    ASSERT_EQ(cupEvaluations().size(), 1u);
    ASSERT_EQ(form->model()->rowCount(), 1);
    EXPECT_EQ(form->model()->index(0, 0).data().toString(), QStringLiteral("Cup-Summe"));
    EXPECT_EQ(form->model()->index(0, 1).data().toString(), QStringLiteral("Cup-Summe"));
    EXPECT_EQ(form->model()->index(0, 2).data().toString(), QString::number(sum));
    EXPECT_EQ(form->rowData(0)->eventId, a->event.ID);
    EXPECT_EQ(form->rowData(0)->disciplineId, a->discipline);

    // The other event's own results on the row: a source of the cup evaluation.
    drop(b->discipline, 0, 0);
    // The sources keep their order: event A's discipline first, then event B's discipline that was
    // just dropped on the row.
    EXPECT_EQ(cupEvaluations().at(0).AggregatorInfo->ConnectedAggregators,
              (std::vector<int>{a->discipline, b->discipline}));

    // A label names the row.
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Sommerwertung"), sum, false);
    // The label is set through the client, so the window only shows it after a reload.
    form->reloadFormData(false);
    waitIdle();
    EXPECT_EQ(form->model()->index(0, 0).data().toString(), QStringLiteral("Sommerwertung"));

    // The menu: shown in the discipline window only while the open event feeds the row.
    form->list()->selectionModel()->select(form->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->updateMenu();
    EXPECT_TRUE(form->showAction()->isEnabled());
    EXPECT_TRUE(form->removeAction()->isEnabled());
    // With an open event outside the cup, "show" is disabled while "remove" stays enabled.
    const CompetitionType elsewhere = client->create(QStringLiteral("Nicht im Cup"));
    CurrentCompetition::instance().set(elsewhere);
    form->reloadFormData(false);
    waitIdle();
    // The row is selected again after the reload, before the menu is updated.
    form->list()->selectionModel()->select(form->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->updateMenu();
    EXPECT_FALSE(form->showAction()->isEnabled());
    EXPECT_TRUE(form->removeAction()->isEnabled());

    // Removing the selected row takes the evaluation out of the cup without asking.
    form->removeSelectedFromCup();
    waitIdle();
    EXPECT_TRUE(cupEvaluations().empty());
    EXPECT_EQ(form->model()->rowCount(), 0);
    EXPECT_EQ(prompts->asked().size(), 0);
}

// The rows follow the German order of their names: an umlaut sorts beside its base letter,
// not after "Z" as a plain comparison of the texts would put it.
TEST_F(CupResultModelFormTest, RowsAreInTheGermanOrderOfTheirNames) {
    PrompterScript prompts;
    // Both aggregators come from the same template and differ only in their parameter, so the
    // labels alone decide the order.
    const int summer = aggregator(12, a->discipline, {QStringLiteral("2")});
    const int oldest = aggregator(12, a->discipline, {QStringLiteral("1")});
    open();
    drop(summer, 1, -1);
    drop(oldest, 1, -1);
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Sommerwertung"), summer,
                            false);
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Älteste Wertung"), oldest,
                            false);
    form->reloadFormData(false);
    waitIdle();
    ASSERT_EQ(form->model()->rowCount(), 2);
    // The umlaut label sorts first; rowData follows the shown order, so row 0 carries the oldest
    // aggregator.
    EXPECT_EQ(form->model()->index(0, 0).data().toString(), QStringLiteral("Älteste Wertung"));
    EXPECT_EQ(form->model()->index(1, 0).data().toString(), QStringLiteral("Sommerwertung"));
    EXPECT_EQ(form->rowData(0)->aggregatorId, oldest);
    EXPECT_EQ(form->rowData(1)->aggregatorId, summer);
}

TEST_F(CupResultModelFormTest, EventParametersAreResolvedOnlyAfterYes) {
    PrompterScript prompts;
    // The event parameter "Beste" holds 2, and the aggregator below refers to it by name instead
    // of a number.
    client->cms().setGlobalParameter(a->event.ID,
                                     {GlobalParametersInfoType{QStringLiteral("Beste"), 2}});
    const int sum = aggregator(12, a->discipline, {QStringLiteral("Beste")});
    open();
    const QString caption = QStringLiteral("Veranstaltungs-Aggregator erstellen");
    // The question is expected with this caption and must contain the given text; answering No
    // leaves the cup without an evaluation.
    prompts->expect(caption, Answer::No, QStringLiteral("Zahlenwerten aufgelöst"));
    drop(sum, 1, -1);
    EXPECT_TRUE(cupEvaluations().empty());

    // Answered Yes, the evaluation is created with the event parameter replaced by its value, so
    // its parameters read "2".
    prompts->expect(caption, Answer::Yes);
    drop(sum, 1, -1);
    waitIdle();
    ASSERT_EQ(cupEvaluations().size(), 1u);
    EXPECT_EQ(cupEvaluations()[0].AggregatorInfo->Parameters, (std::vector<QString>{"2"}));
    EXPECT_EQ(form->model()->rowCount(), 1);
    // Creating the evaluation reports no error to the error window.
    EXPECT_EQ(errorsWith(QStringLiteral("Aggregator zu Cup hinzufügen")), 0);
}

TEST_F(CupResultModelFormTest, AVanishedCupResetsTheBoxQuietlyAndARefusedSourceIsReported) {
    PrompterScript prompts;
    const int sum = aggregator(12, a->discipline, {QStringLiteral("2")});
    // The aggregator is promoted before the window opens, so the cup already shows one row.
    client->css().promoteToCupAggregator(sum, cup, false);
    open();
    ASSERT_EQ(form->model()->rowCount(), 1);

    // A source of an event outside the cup is refused and reported with the kind's caption.
    const Event outside(*client, QStringLiteral("Ausserhalb"));
    // A source from an event outside the cup is refused: exactly one error names the caption, and
    // the evaluation keeps only its first source.
    drop(outside.discipline, 0, 0);
    EXPECT_EQ(errorsWith(QStringLiteral("Quelle zuweisen")), 1);
    EXPECT_EQ(cupEvaluations().at(0).AggregatorInfo->ConnectedAggregators,
              (std::vector<int>{a->discipline}));

    // The evaluation is demoted first, then the cup is removed behind the window's back before it
    // reloads.
    client->css().demoteCupAggregator(sum);
    client->css().removeCup(cup);
    form->reloadFormData(false);
    waitIdle();
    // The reload resets the window: cup id 0, no entry chosen in the box, no rows, and no error
    // for the failed load.
    EXPECT_EQ(form->cupId(), 0);
    EXPECT_EQ(form->cupBox()->currentIndex(), -1);
    EXPECT_EQ(form->model()->rowCount(), 0);
    EXPECT_EQ(errorsWith(QStringLiteral("Cup-Ergebnis-Aggregatoren laden")), 0);

    // Without a cup nothing is taken.
    QMimeData mime;
    // The same aggregator drag as before is now refused, since no cup is chosen.
    AggregatorDragData{sum, QStringLiteral("Box"), 1}.writeTo(mime);
    EXPECT_FALSE(form->acceptsDrag(mime));
}

}  // namespace
}  // namespace plj::client
