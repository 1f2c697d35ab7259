// A cup's results against the real server, offscreen: the cup window opens the cup's
// compilations and parameters; the compilation view shows a cup compilation in the cup layout
// with its filter; cup parameters are made, changed and removed (a used one only after the
// question).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <array>
#include <map>
#include <optional>

#include "../certdocs/OfficeTools.h"
#include "EventBuilder.h"
#include "ParticipantBuilder.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certdocs/TCertDocSetupForm.h"
#include "client/certificates/TCupCertForm.h"
#include "client/certificates/TDataViewForm.h"
#include "client/cups/CupTreeWidget.h"
#include "client/cups/TCupsForm.h"
#include "client/parameters/TGlobalParameterForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/CodePage.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using test::RecordingShellOpener;
using Answer = Prompter::Answer;

using test::runTool;
using test::ToolRun;

// Per test three events of one cup (every event's items merged and completed by the tests
// that need them), the cup window, the cup compilation window, the compilation view and the
// parameter window.
class CupResultsTest : public ServerTestSuite<CupResultsTest> {
protected:
    void SetUp() override {
        // The communication thread is set up before any window is created, and then pointed at the
        // test server through the URL holder.
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Three events are created, named by season plus the test name; eventNames keeps the same
        // order as events, so eventName(i) matches the column caption the view shows for event i.
        for (const char* season : {"Frühjahr", "Sommer", "Herbst"}) {
            eventNames << QString::fromUtf8(season) + QLatin1Char(' ') + name;
            events.push_back(std::make_unique<EventBuilder>(*client, eventNames.back()));
        }
        // The first event becomes the open one, given only by its id and name.
        ws::CompetitionType current;
        current.ID = events.front()->event();
        current.Name = QStringLiteral("Frühjahr ") + name;
        CurrentCompetition::instance().set(current);
        // Only the first 20 characters of the test name go into the cup name; the window titles
        // below are checked against this exact string.
        cupName = QStringLiteral("Cup ") + name.left(20);

        WindowRegistry& registry = WindowRegistry::instance();
        // The error window is kept as a raw pointer so errorCount and errorTexts can read it; like
        // every other window here, the registry owns it until TearDown.
        auto errorForm = std::make_unique<TExceptionForm>();
        errors = errorForm.get();
        registry.adopt(roles::ExceptionForm, std::move(errorForm));
        cups = adopt(roles::CupsForm, std::make_unique<TCupsForm>());
        cupCerts = adopt(roles::CupCertForm, std::make_unique<TCupCertForm>());
        dataView = adopt(roles::DataViewForm, std::make_unique<TDataViewForm>());
        parameters =
            adopt(roles::GlobalParameterForm, std::make_unique<parameters::TGlobalParameterForm>());
    }
    void TearDown() override {
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    template <class Form>
    Form* adopt(WindowRole role, std::unique_ptr<Form> form) {
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }
    static void waitIdle() {
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }
    int errorCount() const { return errors->listView()->topLevelItemCount(); }
    // Joins every cell of every error row with '|', for use in failure messages and in substring
    // checks.
    QString errorTexts() const {
        QStringList texts;
        for (int i = 0; i < errors->listView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = errors->listView()->topLevelItem(i);
            for (int c = 0; c < item->columnCount(); ++c)
                texts << item->text(c);
        }
        return texts.join(QLatin1Char('|'));
    }

    int event(int index) const { return events[std::size_t(index)]->event(); }
    int athlete(int index, const QString& given, const QString& surname) {
        AthleteInfoDataType info;
        info.Name = AthleteNameType{given, surname};
        // Adds the athlete to the event at the given index through the data service and returns
        // the new athlete's id.
        return client->das().addAthlete(info, 0, event(index), false, 0).Athlete->AthleteID;
    }
    // The cup over the three events; every athlete who took part once finishes.
    int makeCup() {
        // Every test cup spans all three events in their index order, which is also the order of
        // the event columns in the view.
        const int cup = client->css().createCup(CupInfoDataType{cupName, 1, 1}).CupID;
        client->css().assignCompetitions(cup, {event(0), event(1), event(2)});
        return cup;
    }
    void completeItems(int cup) {
        // Marks every age class, team and athlete of the cup completed; the first test shows that
        // before this step the view warns and lists no finishers.
        for (CupItemType kind : {CupItemType::AgeClass, CupItemType::Team, CupItemType::Athlete})
            client->css().markAllCompleted(kind, cup);
    }
    void waitDataView() {
        // Besides the running requests, the view's own loading flag must be clear; on a timeout
        // the collected errors are printed.
        ASSERT_TRUE(waitFor([&] {
            return TCommunicationThread::RunningRequests() == 0 && !dataView->loading();
        })) << errorTexts().toStdString();
    }
    QList<QStringList> shownRows() const {
        // Reads every cell as text in the view's current order, so sorting by a header changes
        // what this returns.
        QList<QStringList> rows;
        const QAbstractItemModel* model = dataView->listView()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows << cells;
        }
        return rows;
    }
    QStringList shownCaptions() const {
        QStringList captions;
        const QAbstractItemModel* model = dataView->listView()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            captions << model->headerData(c, Qt::Horizontal).toString();
        return captions;
    }
    QString eventName(int index) const { return eventNames.value(index); }
    // The cup window with the cup chosen.
    void chooseCup(int cup) {
        cups->show();
        // The cup list is filled only after show and answers from the server, so the wait also
        // needs the cup's node to exist before it can be chosen.
        ASSERT_TRUE(waitFor([&] {
            return TCommunicationThread::RunningRequests() == 0 && cups->cupNode(cup) != nullptr;
        }));
        cups->chooseNode(cups->cupNode(cup));
        ASSERT_EQ(cups->currentCupId(), cup);
    }

    std::unique_ptr<TestClient> client;
    std::vector<std::unique_ptr<EventBuilder>> events;
    QStringList eventNames;
    QString cupName;
    TExceptionForm* errors = nullptr;
    TCupsForm* cups = nullptr;
    TCupCertForm* cupCerts = nullptr;
    TDataViewForm* dataView = nullptr;
    parameters::TGlobalParameterForm* parameters = nullptr;
};

// Without cup results the layout still lists the finishers without teams; the filter counts
// the teams with results; event athletes not yet made cup athletes are reported.
TEST_F(CupResultsTest, ACupCompilationShowsTheFinishersInTheCupLayoutWithItsFilter) {
    // Anna Berg takes part in events 0 and 2 and Ben only in event 0, which yields the counts 2
    // and 1 and the "x"/"-" marks of the event columns.
    athlete(0, QStringLiteral("Ben"), QStringLiteral("Cramer"));
    athlete(0, QStringLiteral("Anna"), QStringLiteral("Berg"));
    athlete(2, QStringLiteral("Anna"), QStringLiteral("Berg"));
    const int cup = makeCup();
    // The athletes' custom column "Verein" becomes the third caption, left empty because no
    // athlete has a value in it.
    CustomColumnInfoType column;
    column.Name = QStringLiteral("Verein");
    column.ItemType = CupItemType::Athlete;
    client->css().addCustomColumn(cup, column);

    // Athletes of the events not yet confirmed as cup athletes: reported, and no finishers.
    dataView->ShowData(QStringLiteral("Gesamtwertung"), 0, cup, true, false, {}, {});
    waitDataView();
    EXPECT_TRUE(errorTexts().contains(replaceLanguageString(QStringLiteral(
        "WARNUNG: Cup enthält noch nicht zugeordnete %lcAth_pl% einzelner Veranstaltungen."))))
        << errorTexts().toStdString();
    EXPECT_TRUE(shownRows().isEmpty());

    completeItems(cup);
    // Old errors are cleared so that errorCount afterwards only reflects the reload.
    errors->listView()->clear();
    dataView->reloadData();
    waitDataView();
    ASSERT_EQ(errorCount(), 0) << errorTexts().toStdString();
    EXPECT_EQ(dataView->windowTitle(), QStringLiteral("Gesamtwertung - Cup-Daten anzeigen"));
    EXPECT_EQ(dataView->cupName(), cupName);
    EXPECT_TRUE(dataView->filterGroup()->isVisibleTo(dataView));
    EXPECT_EQ(dataView->filterGroup()->title(), QStringLiteral("Filter"));
    const QString team = replaceLanguageString(QStringLiteral("%lcTeam%"));
    EXPECT_EQ(
        shownCaptions(),
        (QStringList{
            QStringLiteral("Vorname"), QStringLiteral("Nachname"), QStringLiteral("Verein"),
            team + QStringLiteral(" 1"), team + QStringLiteral(" 2"), team + QStringLiteral(" 3"),
            QStringLiteral("Anzahl Cup-Teilnahmen"), eventName(0), eventName(1), eventName(2)}));
    QList<QStringList> rows = shownRows();
    ASSERT_EQ(rows.size(), 2);
    // Anna shows two participations, marked "x" for events 0 and 2 and "-" for event 1; she comes
    // first, Ben second.
    const QStringList anna{"Anna", "Berg", "", "", "", "", "2", "x", "-", "x"};
    const QStringList ben{"Ben", "Cramer", "", "", "", "", "1", "x", "-", "-"};
    EXPECT_EQ(rows[0], anna);
    EXPECT_EQ(rows[1], ben);
    EXPECT_TRUE(dataView->csvAction()->isEnabled());
    EXPECT_TRUE(dataView->htmlAction()->isEnabled());

    // The filter: its caption follows the number; ticked, only athletes with that many teams
    // with results remain.
    EXPECT_EQ(dataView->filterCheck()->text(),
              replaceLanguageString(QStringLiteral(
                  "Nur %lcAth_pl% anzeigen, die für 0 Finisher-%lcTeam_pl% angetreten sind")));
    // The check box's text follows the spin box even while it is unticked, and the rows stay
    // unfiltered until it is ticked. Ticked with 1, nobody remains, since no team has results;
    // with 0, both come back.
    dataView->filterSpin()->setValue(1);
    EXPECT_EQ(dataView->filterCheck()->text(),
              replaceLanguageString(QStringLiteral(
                  "Nur %lcAth_pl% anzeigen, die für 1 Finisher-%lcTeam_pl% angetreten sind")));
    EXPECT_EQ(shownRows().size(), 2) << "not ticked: no filter";
    dataView->filterCheck()->setChecked(true);
    EXPECT_TRUE(shownRows().isEmpty());
    dataView->filterSpin()->setValue(0);
    EXPECT_EQ(shownRows().size(), 2);
}

// "Cup-Parameter" of the cup window: the parameter window for the cup; a parameter made,
// changed, and a used one removed only after the question; the window goes when its cup does.
TEST_F(CupResultsTest, TheCupWindowOpensTheCupsParameters) {
    const int cup = makeCup();
    // The cup parameter "Faktor" starts at 1.5.
    client->css().setCupParameter(cup, {{QStringLiteral("Faktor"), 1.5}});
    // An evaluation of the first event, made a cup aggregator, uses the cup's "Faktor".
    const int run =
        events[0]->discipline(QStringLiteral("Lauf"), 0, QStringLiteral("Time")).DisciplinID;
    const int best = events[0]->aggregator(1, {run});
    const int place = events[0]->aggregator(3, {best}, {QStringLiteral("0")});
    client->css().promoteToCupAggregator(place, cup, false);
    client->cms().modifyAssignedResultAggregator(
        place, ResultAggregatorInstanceInfoType{3, {best}, {QStringLiteral("$(Faktor)")}});

    chooseCup(cup);
    // The cup window's parameter button opens the parameter window for this cup; the wait lasts
    // until its one parameter is listed.
    ASSERT_TRUE(cups->paramsButton()->isEnabled());
    cups->paramsButton()->click();
    ASSERT_TRUE(waitFor([&] {
        return TCommunicationThread::RunningRequests() == 0 &&
               parameters->listView()->topLevelItemCount() == 1;
    }));
    EXPECT_TRUE(parameters->isVisible());
    EXPECT_EQ(parameters->shownCup(), cup);
    EXPECT_EQ(parameters->windowTitle(), QStringLiteral("Cup-Parameter (%1)").arg(cupName));

    // Reads the cup's parameters from the server and returns the value stored under key, or
    // nullopt when the key is missing.
    const auto cupValue = [&](const QString& key) -> std::optional<double> {
        for (const GlobalParametersType& p : client->crs().getCupParameters(cup)) {
            if (p.Key == key)
                return p.Value;
        }
        return std::nullopt;
    };
    // Finds the listed row whose first column holds key, or nullptr when none does.
    const auto row = [&](const QString& key) -> QTreeWidgetItem* {
        for (int i = 0; i < parameters->listView()->topLevelItemCount(); ++i) {
            if (parameters->listView()->topLevelItem(i)->text(0) == key)
                return parameters->listView()->topLevelItem(i);
        }
        return nullptr;
    };
    {
        // The scripted input names the new parameter; the script ends with the block.
        PrompterScript prompts;
        prompts->expectInput(QStringLiteral("Neuer Cup-Parameter"), QStringLiteral("Bonus"));
        parameters->newParameter();
    }
    ASSERT_NE(row(QStringLiteral("Bonus")), nullptr);
    // The value is typed into column 1 and saved; the test waits until the server holds 2, then
    // until the list is reloaded, before touching the row again.
    row(QStringLiteral("Bonus"))->setText(1, QStringLiteral("2"));
    parameters->saveParameters();
    ASSERT_TRUE(waitFor([&] { return cupValue(QStringLiteral("Bonus")) == 2.0; }));
    ASSERT_TRUE(waitFor([&] {
        return TCommunicationThread::RunningRequests() == 0 &&
               row(QStringLiteral("Bonus")) != nullptr;
    }));
    // A comma decimal is accepted: "3,5" is stored as 3.5.
    row(QStringLiteral("Bonus"))->setText(1, QStringLiteral("3,5"));
    parameters->saveParameters();
    ASSERT_TRUE(waitFor([&] { return cupValue(QStringLiteral("Bonus")) == 3.5; }));
    // The new parameter belongs to the cup only; the first event's global parameters must not
    // contain it.
    for (const GlobalParametersType& p : client->drs().getGlobalParameters(event(0)))
        EXPECT_NE(p.Key, QStringLiteral("Bonus")) << "the event's parameters are not the cup's";

    // "Faktor" is used by the cup aggregator: removed only when the user insists.
    const QString question =
        QStringLiteral("Cup-Parameter wird bereits verwendet. Trotzdem löschen?");
    // The removal is tried twice on "Faktor": after No it is still stored, after Yes it is gone.
    // Each round waits until the prompt has been answered and the requests have ended.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ASSERT_TRUE(waitFor([&] {
            return TCommunicationThread::RunningRequests() == 0 &&
                   row(QStringLiteral("Faktor")) != nullptr;
        }));
        PrompterScript prompts;
        prompts->expect(QStringLiteral("Parameter löschen"), answer, question);
        parameters->listView()->setCurrentItem(row(QStringLiteral("Faktor")));
        parameters->removeParameter();
        ASSERT_TRUE(waitFor([&] { return prompts->pending() == 0; }));
        waitIdle();
        EXPECT_EQ(cupValue(QStringLiteral("Faktor")).has_value(), answer == Answer::No);
    }
    // An unused one goes without a question.
    ASSERT_TRUE(waitFor([&] {
        return TCommunicationThread::RunningRequests() == 0 &&
               parameters->listView()->topLevelItemCount() == 1;
    }));
    parameters->listView()->setCurrentItem(row(QStringLiteral("Bonus")));
    parameters->removeParameter();
    ASSERT_TRUE(waitFor([&] { return !cupValue(QStringLiteral("Bonus")).has_value(); }));
    EXPECT_EQ(errorCount(), 0) << errorTexts().toStdString();

    // Removing the cup takes its parameter window off the screen.
    {
        // Removing the cup is confirmed; its parameter window is hidden as a result, and the test
        // then waits for the removal to finish.
        PrompterScript prompts;
        prompts->expect(QStringLiteral("Cup-Wertung löschen?"), Answer::Yes);
        cups->tree()->setCurrentItem(cups->cupNode(cup));
        cups->removeSelected();
    }
    EXPECT_FALSE(parameters->isVisible());
    waitIdle();
}

// The cup of the hand-computed table: three events with one class "5a" each, six girls with
// points, "Cup-Summe" of the best two events (promoted from the first event, fed by the
// second event's discipline and the third event's best result).
//          1     2     3    best two
// Anna   500   600   550    1150
// Bine   700     -     -     700 (one event only)
// Cleo   400   450   500     950
// Dana   520   430     -     950 (tied with Cleo)
// Elif   300   350   650    1000
// Fenja    -   800   100     900
class CupSumTest : public CupResultsTest {
protected:
    // A girl's name and her points in events 0 to 2; an empty entry means she takes no part in
    // that event.
    struct Girl {
        const char* name;
        std::array<std::optional<double>, 3> points;
    };

    int makeCupSum() {
        const std::optional<double> none;
        const Girl girls[]{{"Anna", {500, 600, 550}}, {"Bine", {700, none, none}},
                           {"Cleo", {400, 450, 500}}, {"Dana", {520, 430, none}},
                           {"Elif", {300, 350, 650}}, {"Fenja", {none, 800, 100}}};
        std::array<int, 3> disciplines{};
        // Each event gets class "Klasse 5" with team "5a" and a points discipline "Dreikampf";
        // every girl with points there is entered into the team, saved again with
        // ParticipantBuilder::info and given her result.
        for (std::size_t e = 0; e < 3; ++e) {
            EventBuilder& builder = *events[e];
            ParticipantBuilder people(builder);
            const int ageClass = builder.ageClass(QStringLiteral("Klasse 5")).AgeClassID;
            const int team = people.team(QStringLiteral("5a"), ageClass).TeamID;
            disciplines[e] =
                builder.pointsDiscipline(QStringLiteral("Dreikampf"), ageClass).DisciplinID;
            for (const Girl& girl : girls) {
                // Girls without points in an event are not entered there, so Bine exists only in
                // event 0 and Fenja is missing from event 0.
                if (!girl.points[e])
                    continue;
                const QString given = QString::fromUtf8(girl.name);
                const int id =
                    people.athlete(given, QStringLiteral("Sommer"), {}, team, GenderType::FEMALE)
                        .AthleteID;
                people.modify(id,
                              ParticipantBuilder::info(given, QStringLiteral("Sommer"), {},
                                                       GenderType::FEMALE, 2014),
                              0);
                people.byAthlete(disciplines[e], id, *girl.points[e], 1);
            }
        }
        // The cup is made and its items completed only after every event's girls exist, so all of
        // them become cup athletes.
        const int cup = makeCup();
        completeItems(cup);
        // The sum aggregator with parameter "2" sits in event 0 and is promoted to the cup, then
        // fed by event 1's discipline and by an aggregator over event 2's discipline. Example:
        // Anna's 500, 600 and 550 give 600 + 550 = 1150.
        const int best3 = events[2]->aggregator(1, {disciplines[2]});
        sum = events[0]->aggregator(12, {disciplines[0]}, {QStringLiteral("2")});
        client->css().promoteToCupAggregator(sum, cup, false);
        client->cms().connectProviderToResultAggregator(sum, disciplines[1]);
        client->cms().connectProviderToResultAggregator(sum, best3);
        return cup;
    }

    int sum = 0;
};

// The must-show: the compilation made in the cup's compilation window shows the hand-computed
// table, exports it as CSV, and its certificates merge into one document with every girl's
// name and sum.
TEST_F(CupSumTest, TheCupSumTableMatchesTheHandComputedOneInViewCsvAndCertificates) {
    const int cup = makeCupSum();

    // "Ergebnisse/Urkunden..." of the cup window: the cup's compilation window.
    chooseCup(cup);
    ASSERT_TRUE(cups->certButton()->isEnabled());
    // The cup window's certificate button opens the cup's compilation window; the wait lasts until
    // its list of available items has loaded.
    cups->certButton()->click();
    ASSERT_TRUE(waitFor([&] {
        return TCommunicationThread::RunningRequests() == 0 && !cupCerts->loading() &&
               !cupCerts->available().empty();
    })) << errorTexts().toStdString();
    EXPECT_TRUE(cupCerts->isVisible());
    EXPECT_EQ(cupCerts->shownCup(), cup);
    EXPECT_EQ(cupCerts->windowTitle(),
              cupName + QStringLiteral(" - Urkunden / Ergebniszusammenstellungen"));
    // The check button is not shown for a cup.
    EXPECT_FALSE(cupCerts->checkButton()->isVisibleTo(cupCerts));
    ASSERT_EQ(cupCerts->available().size(), 1u) << "the cup's one aggregator";
    // The one available item is the promoted sum, listed with source "Cup"; its resultName later
    // forms the sum column's caption.
    const TCertItem item = cupCerts->available().front();
    EXPECT_EQ(item.providerId, sum);
    EXPECT_EQ(item.source, QStringLiteral("Cup"));

    // The sum is inserted and saved as a new compilation named "Kreiscup"; once saved, the
    // window's current id is no longer 0 and the server lists the compilation for this cup.
    cupCerts->insertAvailable({sum}, -1);
    cupCerts->nameEdit()->setText(QStringLiteral("Kreiscup"));
    cupCerts->saveAsNewCompilation();
    ASSERT_TRUE(waitFor([&] {
        return TCommunicationThread::RunningRequests() == 0 && !cupCerts->loading() &&
               cupCerts->currentId() != 0;
    })) << errorTexts().toStdString();
    const auto stored = client->uir().getAggregatorCollection(0, cup);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().Name, QStringLiteral("Kreiscup"));
    EXPECT_EQ(stored.front().AggIds, std::vector<int>{sum});

    // Another cup: nothing of the first one stays listed or current; back again, its
    // compilation is there.
    const int other =
        client->css().createCup(CupInfoDataType{cupName + QStringLiteral(" B"), 1, 1}).CupID;
    const auto waitCerts = [&] {
        return waitFor(
            [&] { return TCommunicationThread::RunningRequests() == 0 && !cupCerts->loading(); });
    };
    // Unsaved changes of the compilation: declined, the window stays with its cup.
    cupCerts->nameEdit()->setText(QStringLiteral("Kreiscup neu"));
    cupCerts->DoItemChangeCheck(TCertForm::kDirtyPart);
    ASSERT_TRUE(cupCerts->hasDirtyData(TCertForm::kDirtyPart));
    {
        PrompterScript prompts;
        prompts->expect(cupCerts->windowTitle(), Answer::No);
        cupCerts->ShowCertForm(other);
    }
    EXPECT_EQ(cupCerts->shownCup(), cup);
    EXPECT_EQ(cupCerts->nameEdit()->text(), QStringLiteral("Kreiscup neu"));
    {
        PrompterScript prompts;
        prompts->expect(cupCerts->windowTitle(), Answer::Yes);
        cupCerts->ShowCertForm(other);
    }
    // The second cup has no aggregators, so the window lists nothing, has no compilation and its
    // current id is 0.
    ASSERT_TRUE(waitCerts());
    EXPECT_EQ(cupCerts->shownCup(), other);
    EXPECT_TRUE(cupCerts->available().empty());
    EXPECT_TRUE(cupCerts->compilations().empty());
    EXPECT_EQ(cupCerts->currentId(), 0);
    EXPECT_TRUE(cupCerts->windowTitle().startsWith(cupName + QStringLiteral(" B - ")));
    // Back on the first cup, the stored compilation is loaded again, and selecting it restores its
    // provider list.
    cupCerts->ShowCertForm(cup);
    ASSERT_TRUE(waitCerts());
    ASSERT_EQ(cupCerts->compilations().size(), 1u);
    ASSERT_TRUE(cupCerts->selectCompilation(0));
    EXPECT_EQ(cupCerts->editedProviders(), std::vector<int>{sum});

    ASSERT_TRUE(cupCerts->showDataButton()->isEnabled());
    // The data button opens the view under the compilation's name.
    cupCerts->showDataButton()->click();
    waitDataView();
    ASSERT_EQ(errorCount(), 0) << errorTexts().toStdString();
    EXPECT_EQ(dataView->windowTitle(), QStringLiteral("Kreiscup - Cup-Daten anzeigen"));

    // The hand-computed table: one row per girl, the class of every event merged into one cup
    // team, the sum of her best two events, her events.
    const QString sumCaption = QStringLiteral("Cup#") + item.resultName;
    const QString team = replaceLanguageString(QStringLiteral("%lcTeam%"));
    const QStringList captions{QStringLiteral("Vorname"),
                               QStringLiteral("Nachname"),
                               team + QStringLiteral(" 1"),
                               team + QStringLiteral(" 2"),
                               team + QStringLiteral(" 3"),
                               sumCaption,
                               QStringLiteral("Anzahl Cup-Teilnahmen"),
                               eventName(0),
                               eventName(1),
                               eventName(2)};
    // Team "5a" shows in the first team column, and sums have two decimals, a comma and "Pkt".
    // Dana's 520 + 430 = 950 ties Cleo's 450 + 500, Elif has 350 + 650 = 1000, Fenja 800 + 100 =
    // 900, and Bine only her single 700.
    const std::map<QString, QStringList> expected{
        {"Anna", {"Anna", "Sommer", "5a", "", "", "1150,00Pkt", "3", "x", "x", "x"}},
        {"Bine", {"Bine", "Sommer", "5a", "", "", "700,00Pkt", "1", "x", "-", "-"}},
        {"Cleo", {"Cleo", "Sommer", "5a", "", "", "950,00Pkt", "3", "x", "x", "x"}},
        {"Dana", {"Dana", "Sommer", "5a", "", "", "950,00Pkt", "2", "x", "x", "-"}},
        {"Elif", {"Elif", "Sommer", "5a", "", "", "1000,00Pkt", "3", "x", "x", "x"}},
        {"Fenja", {"Fenja", "Sommer", "5a", "", "", "900,00Pkt", "2", "-", "x", "x"}},
    };
    EXPECT_EQ(shownCaptions(), captions);
    // Rows are keyed by given name, so the first comparison does not depend on their order.
    std::map<QString, QStringList> shown;
    for (const QStringList& row : shownRows())
        shown[row.value(0)] = row;
    EXPECT_EQ(shown, expected);

    // Sorted by the sum: best first, the tie side by side.
    dataView->headerClicked(5);
    QStringList order;
    for (const QStringList& row : shownRows())
        order << row.value(0);
    ASSERT_EQ(order.size(), 6);
    EXPECT_EQ(order.mid(0, 2), (QStringList{"Anna", "Elif"}));
    EXPECT_EQ(QSet<QString>(order.begin() + 2, order.begin() + 4), (QSet<QString>{"Cleo", "Dana"}));
    EXPECT_EQ(order.mid(4), (QStringList{"Fenja", "Bine"}));

    // The CSV export: the same table, the sums as numbers.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csvFile = dir.filePath(QStringLiteral("Kreiscup-Export.csv"));
    {
        PrompterScript prompts;
        // The save dialog is scripted to return the file; the export is read back decoded as
        // Windows-1252 and split on CRLF, dropping empty lines.
        prompts->expectFile(QStringLiteral("Speichern unter"), csvFile);
        ASSERT_TRUE(dataView->exportCsv(false));
    }
    const auto csvLines = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return CodePage::windows1252()
            .decode(file.readAll())
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    QStringList lines = csvLines(csvFile);
    // One caption line plus six girls; the captions match the view's, joined by ';', and each line
    // is keyed by its first field.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], captions.join(QLatin1Char(';')));
    std::map<QString, QStringList> exported;
    for (const QString& line : lines.mid(1))
        exported[line.section(QLatin1Char(';'), 0, 0)] = line.split(QLatin1Char(';'));
    for (const auto& [name, row] : expected) {
        QStringList csvRow = row;
        csvRow[5] = row[5].section(QLatin1Char(','), 0, 0);  // "1150,00Pkt" is written 1150
        EXPECT_EQ(exported[name], csvRow) << name.toStdString();
    }

    // The published page: titled with the cup, one row per girl.
    {
        // A small stylesheet is written into the temporary directory and set for the page before
        // publishing.
        const QString css = dir.filePath(QStringLiteral("resultList.css"));
        QFile style(css);
        ASSERT_TRUE(style.open(QIODevice::WriteOnly));
        style.write("table {\n  border: 0;\n}\n");
        style.close();
        dataView->setStyleSheetPath(css);
        const QString pageFile = dir.filePath(QStringLiteral("Kreiscup.html"));
        // The installed opener keeps the URLs it is asked to open instead of opening them.
        RecordingShellOpener::install();
        PrompterScript prompts;
        prompts->expectFile(QStringLiteral("Speichern unter"), pageFile);
        ASSERT_TRUE(dataView->htmlAction()->isEnabled());
        ASSERT_TRUE(dataView->publishHtml());
        QFile page(pageFile);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<title>Kreiscup - ") + cupName +
                                  QStringLiteral("</title>")))
            << html.left(300).toStdString();
        // One row with a class attribute per girl, each name in its own cell, and the sums in the
        // view's display form.
        EXPECT_EQ(html.count(QStringLiteral("<tr class=")), 6);
        for (const auto& [name, row] : expected)
            EXPECT_TRUE(html.contains(QStringLiteral("<td>") + name + QStringLiteral("</td>")));
        EXPECT_TRUE(html.contains(QStringLiteral(">1150,00Pkt</td>")));
    }

    // Cup certificates: a document from the standard template, its data file written beside it
    // and merged by the office suite into one document.
    auto setupForm = std::make_unique<TCertDocSetupForm>();
    TCertDocSetupForm* setup = setupForm.get();
    WindowRegistry::instance().adopt(roles::CertDocSetupForm, std::move(setupForm));
    RecordingShellOpener* opener = RecordingShellOpener::install();
    const QString document = dir.filePath(QStringLiteral("Kreiscup.docx"));
    ASSERT_TRUE(dataView->setupAction()->isEnabled());
    {
        PrompterScript prompts;
        prompts->expectFile(QStringLiteral("Urkunde speichern unter"), document);
        dataView->setupCertDoc();
        setup->setUp();
        ASSERT_TRUE(waitFor([&] { return !opener->opened.isEmpty(); }))
            << errorTexts().toStdString();
    }
    EXPECT_EQ(opener->opened.front().toLocalFile(), document);
    EXPECT_EQ(dataView->certDocPath(), document);
    // The data file lies beside the document and shares its base name; after the caption line it
    // has one line per girl.
    const QString dataFile = dir.filePath(QStringLiteral("Kreiscup.csv"));
    lines = csvLines(dataFile);
    ASSERT_EQ(lines.size(), 7) << "one certificate per girl";
    const QStringList fields = lines[0].split(QLatin1Char(';'));
    EXPECT_EQ(fields.mid(0, 3), (QStringList{"Vorname", "Name", "Team"}));
    EXPECT_EQ(fields.value(5), QStringLiteral("Urkundenplatzierung"));

    // Without the office suite's merge, the rest is skipped, with the returned text as the reason.
    if (const QString missing = test::officeMergeUnavailable(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString out = dir.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The merge runs with its own profile directory inside the temporary directory and must
    // produce exactly one PDF.
    const ToolRun merge =
        test::officeMerge(document, dataFile, out, dir.filePath(QStringLiteral("office-profile")));
    ASSERT_TRUE(merge.ok) << merge.output.toStdString();
    const QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << "one merged document";
    // pdftotext writes to standard output with "-"; the pages are then split on the form feeds in
    // its output.
    const ToolRun text =
        runTool(QStringLiteral("pdftotext"), {QDir(out).filePath(pdfs[0]), QStringLiteral("-")});
    ASSERT_TRUE(text.ok) << text.output.toStdString();
    EXPECT_EQ(text.output.count(QStringLiteral("URKUNDE")), 6) << text.output.toStdString();
    // Each certificate names the girl and her sum; pdftotext keeps the page order.
    const QStringList pages = text.output.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 6) << text.output.toStdString();
    // Each girl is matched to the whole-number part of her sum through a page naming "<name>
    // Sommer"; all six must be found.
    std::map<QString, QString> sumsOnCertificates;
    for (const QString& page : pages) {
        for (const auto& [name, row] : expected) {
            if (page.contains(name + QStringLiteral(" Sommer")))
                sumsOnCertificates[name] = row[5].section(QLatin1Char(','), 0, 0);
        }
    }
    ASSERT_EQ(sumsOnCertificates.size(), 6u) << text.output.toStdString();
    for (const QString& page : pages) {
        for (const auto& [name, sumText] : sumsOnCertificates) {
            if (!page.contains(name + QStringLiteral(" Sommer")))
                continue;
            // The sum must stand alone between spaces or newlines, so one number found inside
            // another one does not count.
            EXPECT_TRUE(page.contains(QStringLiteral(" ") + sumText + QStringLiteral(" ")) ||
                        page.contains(QStringLiteral("\n") + sumText + QStringLiteral("\n")))
                << name.toStdString() << ": " << page.toStdString();
        }
    }
}

}  // namespace
}  // namespace plj::client
