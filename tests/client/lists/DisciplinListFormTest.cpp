// The competition list window against the real server, offscreen: drags inside the tree and
// from the athlete list sent as real drop events, squads dropped on the squad list, the lock
// with its question and colours, removal with results, timing ids, and a printed start list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>

#include "PdfInspection.h"
#include "ScriptedBatchAsker.h"
#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/lists/ParticipantTreeModel.h"
#include "client/lists/TDisciplinListForm.h"
#include "client/lists/TParticipantTreeView.h"
#include "client/participants/AthleteDragData.h"
#include "client/participants/DragIds.h"
#include "client/platform/Settings.h"
#include "client/printing/PrintTargetChooser.h"
#include "client/results/TResultDialog.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IDisciplinListForm.h"
#include "client/shell/Language.h"
#include "client/shell/SettingsKeys.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/TTeamsTreeWidget.h"
#include "client/teams/TeamDragData.h"
#include "client/timing/TTimingSettingsForm.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::BatchScript;
using test::PrompterScript;
using Answer = Prompter::Answer;

QString tr(const char* text) {
    return replaceLanguageString(QString::fromUtf8(text));
}

// The first word that starts with the text (names print as "Surname, Given").
const test::PdfWord* wordStarting(const QList<test::PdfWord>& words, const QString& text) {
    // Matches by prefix rather than equality, so a word with trailing punctuation such as
    // "Surname," is still found. The returned pointer points into words and is only valid while
    // that list lives.
    for (const test::PdfWord& w : words) {
        if (w.text.startsWith(text))
            return &w;
    }
    // Null when no word matches. Callers assert on the result or use it as a truth value, so a
    // missing name fails the check rather than crashing.
    return nullptr;
}

// Print target chooser that never asks. Both methods return a destination built from nullptr and
// the path in pdf, so a print lands in that file without user input.
class ListChooser final : public PrintTargetChooser {
public:
    // Must be set before the chooser is installed with setPrintTargetChooser. An empty path is
    // passed on unchanged.
    QString pdf;
    std::optional<PrintDestination> choose(QWidget*, const QString&, bool) override {
        return PrintDestination{nullptr, pdf};
    }
    // Routed through choose, so the asking path and the default path end in the same file.
    std::optional<PrintDestination> defaultDestination(const QString& t, bool l) override {
        return choose(nullptr, t, l);
    }
};

// Each test runs on the shared server but gets its own competition, named after the test, so data
// from one test never shows up in another.
class DisciplinListFormTest : public ServerTestSuite<DisciplinListFormTest> {
protected:
    using Base = ServerTestSuite<DisciplinListFormTest>;

    // The server URL and the current competition are set before the form is created and adopted,
    // so the form's first requests already address this test's competition.
    void SetUp() override {
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(Base::server->port()));
        client = std::make_unique<TestClient>(Base::server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The gtest name of the running test becomes the competition name, so each test's
        // competition has a distinct name.
        event = client->create(name).ID;
        CompetitionType competition;
        competition.ID = event;
        competition.Name = name;
        CurrentCompetition::instance().set(competition);
        WindowRegistry& registry = WindowRegistry::instance();
        registry.adopt(roles::ExceptionForm, std::make_unique<TExceptionForm>());
        auto form = std::make_unique<TDisciplinListForm>();
        // The registry owns the form. lists is only a borrowed pointer, valid until TearDown
        // clears the registry.
        lists = form.get();
        // Called before any check because the tests compare the window's German texts and labels.
        lists->replaceLanguageLables();
        registry.adopt(roles::DisciplinListForm, std::move(form));
    }

    // Waits until no request is running before the registry drops the windows and the current
    // competition is reset.
    void TearDown() override {
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    // Polls the communication thread's request counter until it reaches zero. A failed ASSERT_TRUE
    // here only returns from this helper, and gtest still records the failure for the test.
    static void waitIdle() {
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // Results go by athlete or team. team selects a team result table, a non-empty type is stored
    // as the discipline's "Disciplin_ResultType" UI info (the timing tests pass "Time"), and max
    // is the per-heat limit, 0 by default.
    int discipline(const QString& name, bool team = false, const QString& type = {},
                   SquadAssignmentType mode = SquadAssignmentType::teamGrouped, int max = 0) {
        DisciplinInfoType info;
        info.Name = name;
        info.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = ResultTableType{team, 1, QString()};
        info.SquadAssignment = mode;
        info.maxParticipantsPerHeat = max;
        const int id = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
        if (!type.isEmpty())
            client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), type, id, false);
        return id;
    }
    // Every athlete gets the given name "Kim", so tests tell athletes apart by surname. teamId is
    // passed on as is; 0 is used for athletes without a team.
    int athlete(const QString& surname, int teamId = 0) {
        AthleteInfoDataType info;
        info.Name = AthleteNameType{QStringLiteral("Kim"), surname};
        return client->das().addAthlete(info, teamId, event, false, 0).Athlete->AthleteID;
    }
    // The age class is created lazily on the first team of a test and reused for every later team.
    // ageClass 0 means it does not exist yet.
    int team(const QString& name) {
        if (ageClass == 0) {
            AgeClassInfoType info;
            info.Name = QStringLiteral("Klasse 3");
            info.MaxTeamMembers = -1;
            ageClass = client->cms().createAgeClass(info, event).AgeClass->AgeClassID;
        }
        return client->das().addTeam(TeamInfoDataType{name}, ageClass, 0).Team->TeamID;
    }
    // Creates a squad from the given team ids; the squad info passes 0 and an empty text.
    int squad(const std::vector<int>& teams) {
        return client->das()
            .addSquad(event, SquadInfoDataType{0, QString()}, 0, teams, false, false)
            .Squad->SquadID;
    }
    // Reads the discipline back from the server as one id list per heat, holding the athlete id
    // or, for team entries, the team id. Heat numbers are dropped and only the order is kept, so
    // heats numbered 1 and 4 come out as two adjacent lists.
    std::vector<std::vector<int>> heats(int disciplineId) {
        std::vector<std::vector<int>> out;
        for (const auto& h : client->drs().getDisciplinParticipants(disciplineId, 0).HeatList) {
            out.emplace_back();
            for (const auto& p : h.VersionedParticipants)
                out.back().push_back(p.Athlete ? p.Athlete->AthleteID : p.Team->Team->TeamID);
        }
        return out;
    }
    // Loads the discipline, waits for its requests and checks that the form switched to it. A
    // failed ASSERT only leaves this helper.
    void open(int disciplineId) {
        lists->showAndLoadDisciplin(disciplineId);
        waitIdle();
        ASSERT_EQ(lists->currentDisciplineId(), disciplineId);
    }
    // A real drop event on the node (invalid: the tree's empty space).
    void drop(const QMimeData& data, const QModelIndex& target) {
        TParticipantTreeView* tree = lists->tree();
        // For an invalid index the point is 5 px from the left edge and 3 px above the viewport's
        // bottom, which these short lists leave below their last row.
        const QPoint at = target.isValid() ? tree->visualRect(target).center()
                                           : QPoint(5, tree->viewport()->height() - 3);
        // As a drag arrives: it enters the list, then drops.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers synchronously. The events only borrow data, which the caller keeps
        // owning.
        QApplication::sendEvent(tree->viewport(), &enter);
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &event);
        // Waits so the server has applied the move before the caller reads heats or tree
        // positions.
        waitIdle();
    }
    // Returns an invalid index when the participant is not in the loaded tree.
    QModelIndex node(int participantId) {
        return lists->tree()->treeModel()->indexOfParticipant(participantId);
    }

    std::unique_ptr<TestClient> client;
    int event = 0;
    int ageClass = 0;
    TDisciplinListForm* lists = nullptr;
};

// Encodes the ids with DragIds::encode under the given MIME type. Callers write *mime(...) as an
// argument; the temporary lives until the end of that full expression, which covers the
// synchronous drop.
std::unique_ptr<QMimeData> mime(const QString& type, const QList<int>& ids) {
    auto data = std::make_unique<QMimeData>();
    data->setData(type, DragIds::encode(ids));
    return data;
}

// Six athletes A to F share heat 1 in that order.
TEST_F(DisciplinListFormTest, EntriesDraggedWithinAHeatEndBeforeTheTargetAndNewcomersAppend) {
    const int run = discipline(QStringLiteral("50 m"));
    std::vector<int> ids;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        ids.push_back(athlete(QString::fromLatin1(name)));
        client->dss().assignAthleteToHeat(ids.back(), run, 1, false);
    }
    const int a = ids[0], b = ids[1], c = ids[2], d = ids[3], e = ids[4], f = ids[5];
    open(run);
    ASSERT_TRUE(node(e).isValid());

    // B and C dragged onto E.
    drop(*mime(ParticipantTreeModel::mimeType(), {b, c}), node(e));
    // Worked order: without B and C the heat is A D E F; they are inserted before E, giving A D B
    // C E F.
    EXPECT_EQ(heats(run), (std::vector<std::vector<int>>{{a, d, b, c, e, f}}));
    // The tree shows the server's order after the reload.
    EXPECT_EQ(lists->tree()->treeModel()->posNoAt(node(b)), 3);

    // Athletes of the athlete window dropped on empty space join heat 1 at its end; team drags
    // are refused by a single discipline.
    const int g = athlete(QStringLiteral("G"));
    drop(*mime(AthleteDragData::mimeType(), {g}), {});
    EXPECT_EQ(heats(run).at(0).back(), g);
    const int t = team(QStringLiteral("4a"));
    // A team dropped on a single discipline leaves the heat at the seven athletes A to G.
    drop(*mime(TeamDragData::mimeType(), {t}), {});
    EXPECT_EQ(heats(run).at(0).size(), 7U);

    // A new heat in the tree takes drops; the server makes it on demand.
    lists->addHeat();
    const QModelIndex second = lists->tree()->treeModel()->heatIndex(2);
    ASSERT_TRUE(second.isValid());
    drop(*mime(ParticipantTreeModel::mimeType(), {a}), second);
    // Moving A empties its place in heat 1 and creates heat 2 with A alone.
    EXPECT_EQ(heats(run), (std::vector<std::vector<int>>{{d, b, c, e, f, g}, {a}}));
}

// At most 4 per heat: team 3a (3 athletes) fills heat 1, 3b (2) would make 5, so it opens heat 2,
// and 4a goes to heat 3.
TEST_F(DisciplinListFormTest, SquadsDroppedInTeamGroupedModeFillHeatsInSquadOrderWithoutSplitting) {
    const int run =
        discipline(QStringLiteral("Sprint"), false, {}, SquadAssignmentType::teamGrouped, 4);
    const int t1 = team(QStringLiteral("3a"));
    const int t2 = team(QStringLiteral("3b"));
    const int t3 = team(QStringLiteral("4a"));
    const std::vector<int> first{athlete(QStringLiteral("A1"), t1),
                                 athlete(QStringLiteral("A2"), t1),
                                 athlete(QStringLiteral("A3"), t1)};
    const std::vector<int> second{athlete(QStringLiteral("B1"), t2),
                                  athlete(QStringLiteral("B2"), t2)};
    const std::vector<int> third{athlete(QStringLiteral("C1"), t3)};
    const int s1 = squad({t1, t2});
    const int s2 = squad({t3});
    open(run);

    // The drag lists s2 before s1, yet the heats start with s1's teams.
    const auto data = mime(QStringLiteral("application/x-pellora-squad-ids"), {s2, s1});
    // Calls the squad list's drop method directly instead of sending a drop event.
    lists->squadList()->drop(data.get(), nullptr, Qt::NoModifier);
    waitIdle();
    EXPECT_EQ(heats(run), (std::vector<std::vector<int>>{first, second, third}));
    EXPECT_EQ(lists->tree()->treeModel()->heatNumbers(), (QList<int>{1, 2, 3}));
    ASSERT_EQ(lists->squadList()->topLevelItemCount(), 2);
    // Column 3 of the first squad row holds s1's id, so s1 is listed first.
    EXPECT_EQ(lists->squadList()->topLevelItem(0)->text(3), QString::number(s1));
}

TEST_F(DisciplinListFormTest,
       ALockedListKeepsPositionsWhenAMemberJoinsAndAsksOnceBeforeManualChanges) {
    const int run = discipline(QStringLiteral("Lauf"));
    const int t1 = team(QStringLiteral("3a"));
    const int a = athlete(QStringLiteral("A"), t1);
    const int b = athlete(QStringLiteral("B"), t1);
    // Both athletes reach the discipline through their team's squad, not one by one.
    client->dss().assignSquadsToDisc(AssignmentType::ASSIGN, run, {squad({t1})}, false, false);
    open(run);
    EXPECT_EQ(lists->lockLabel()->text(),
              QStringLiteral("Status: Freigegeben für automatische Einteilung"));
    EXPECT_TRUE(lists->lockAction()->isEnabled());
    EXPECT_FALSE(lists->unlockAction()->isEnabled());

    // Locking changes the status label to the locked text checked next.
    lists->setLock(true);
    waitIdle();
    EXPECT_EQ(lists->lockLabel()->text(),
              QStringLiteral("Status: Gesperrt für automatische Einteilung"));
    {
        // Only one question is scripted, so the three drops below pass only if the lock question
        // comes once and is answered Yes. The moves go b on a to {b, a}, then a on b to {a, b},
        // then b on a to {b, a}.
        PrompterScript script;
        script->expect(QStringLiteral("Gesperrte Disziplin ändern"), Answer::Yes);
        drop(*mime(ParticipantTreeModel::mimeType(), {b}), node(a));
        // Asked once: the second change goes ahead.
        drop(*mime(ParticipantTreeModel::mimeType(), {a}), node(b));
        drop(*mime(ParticipantTreeModel::mimeType(), {b}), node(a));
    }
    EXPECT_EQ(
        lists->lockLabel()->text(),
        QStringLiteral("Status: Für manuelle Änderungen bis zum Schließen des Fensters frei"));
    EXPECT_EQ(heats(run), (std::vector<std::vector<int>>{{b, a}}));

    // A team member added while locked is appended after the kept positions.
    const int joined = athlete(QStringLiteral("C"), t1);
    EXPECT_EQ(heats(run), (std::vector<std::vector<int>>{{b, a, joined}}));
    // Unlocking reorders the heat to a, b, joined and withdraws the manual-change permission.
    lists->setLock(false);
    waitIdle();
    EXPECT_EQ(heats(run), (std::vector<std::vector<int>>{{a, b, joined}}));
    EXPECT_EQ(lists->tree()->treeModel()->posNoAt(node(a)), 1);
    EXPECT_FALSE(lists->manualChangesPermitted());
}

TEST_F(DisciplinListFormTest, RemovingAnAthleteWithResultsAsksAndNoKeepsItInTheList) {
    const int jump = discipline(QStringLiteral("Weit"));
    const int a = athlete(QStringLiteral("A"));
    client->dss().assignAthleteToHeat(a, jump, 1, false);
    ResultType metres;
    metres.Type_ = ResultValueType::Distance;
    metres.DistanceInMeter = 3.5;
    // Stores a 3.5 m distance for A, so removal meets an existing result.
    client->das().setResult(jump, 0, std::nullopt, a, 0, metres, 1);
    open(jump);
    {
        PrompterScript script;
        BatchScript batch;
        script->expect(tr("%lcAth_pl% entfernen"), Answer::Yes);
        // Answering No to the batch question about existing results keeps A in the heat even
        // though the removal itself was confirmed.
        batch->expect(QStringLiteral("bereits zugeordnete Ergebnisse"), TConfirmBatchAnswer::No);
        lists->tree()->setCurrentIndex(node(a));
        lists->removeSelected();
        waitIdle();
    }
    EXPECT_EQ(heats(jump), (std::vector<std::vector<int>>{{a}}));
    {
        BatchScript batch;
        batch->expect(QStringLiteral("bereits zugeordnete Ergebnisse"), TConfirmBatchAnswer::Yes);
        // Goes through the registry's interface rather than the form pointer, with results
        // confirmed this time. Both the heat and the result table end up empty.
        WindowRegistry::instance()
            .as<IDisciplinListForm>(roles::DisciplinListForm)
            ->removeAbstractAthlete({a}, jump);
        waitIdle();
    }
    EXPECT_TRUE(heats(jump).empty());
    EXPECT_TRUE(client->drs().getResultTable(jump).Results.empty());
}

TEST_F(DisciplinListFormTest,
       ResultEntryOpensAtTheChosenHeatAndTakesAParticipantOutThroughTheList) {
    const int run = discipline(QStringLiteral("Lauf"));
    const int a = athlete(QStringLiteral("A"));
    const int b = athlete(QStringLiteral("B"));
    client->dss().assignAthleteToHeat(a, run, 1, false);
    client->dss().assignAthleteToHeat(b, run, 2, false);
    // The result dialog is adopted under its role so the list window can reach it.
    auto entry = std::make_unique<TResultDialog>();
    TResultDialog* results = entry.get();
    WindowRegistry::instance().adopt(roles::ResultDialog, std::move(entry));
    open(run);

    // "Zur Leistungserfassung" opens the chosen node's discipline and heat.
    lists->tree()->setCurrentIndex(node(b));
    QPushButton* toResults = nullptr;
    // The button is found by its text. If several match, the last one wins.
    for (QPushButton* button : lists->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Zur Leistungserfassung"))
            toResults = button;
    }
    ASSERT_NE(toResults, nullptr);
    toResults->click();
    // Waits for the discipline first; then B's heat, 2, must be current and show one row.
    ASSERT_TRUE(waitFor([&] { return results->currentDiscipline() == run; }));
    waitIdle();
    EXPECT_EQ(results->currentHeat(), 2);
    ASSERT_TRUE(waitFor([&] { return results->grid()->model()->rowCount() == 1; }));

    // And back: result entry's "Zur Wettkampfliste" brings the list to its discipline.
    const int other = discipline(QStringLiteral("Wurf"));
    open(other);
    auto* toList = results->findChild<QPushButton*>(QStringLiteral("ZurWettkampfliste"));
    ASSERT_NE(toList, nullptr);
    toList->click();
    ASSERT_TRUE(waitFor([&] { return lists->currentDisciplineId() == run; }));
    waitIdle();

    // Result entry's "abmelden" goes through the competition list window.
    QAction* leave = nullptr;
    // The action is matched by text fragment, since its full text may name the participant.
    for (QAction* action : results->findChildren<QAction*>()) {
        if (action->text().contains(QStringLiteral("von Disziplin abmelden")))
            leave = action;
    }
    ASSERT_NE(leave, nullptr);
    // Selects row 0, B, the only row of heat 2.
    results->grid()->setCurrentIndex(results->grid()->model()->index(0, 0));
    {
        PrompterScript script;
        // Declining the question leaves both heats as they were.
        script->expect(QStringLiteral("Fortfahren?"), Answer::No);
        leave->trigger();
        waitIdle();
    }
    EXPECT_EQ(heats(run), (std::vector<std::vector<int>>{{a}, {b}}));
    {
        PrompterScript script;
        script->expect(QStringLiteral("Fortfahren?"), Answer::Yes);
        leave->trigger();
        waitIdle();
    }
    // After confirming, B appears in no heat while heat 1 still holds A.
    for (const std::vector<int>& heat : heats(run))
        EXPECT_EQ(std::count(heat.begin(), heat.end(), b), 0);
    EXPECT_EQ(heats(run).at(0), std::vector<int>{a});
}

// The timing connection with its exchange folder in dir, as made at start.
void adoptTimingConnection(const QTemporaryDir& dir) {
    // Stores the temporary folder as the timing connector's exchange folder in the ini settings,
    // then adopts the timing settings form under its role.
    WriteIniStr(QString::fromLatin1(settings::kTimingConnector),
                QString::fromLatin1(settings::kExchangeFolder), dir.path());
    WindowRegistry::instance().adopt(roles::TimingSettingsForm,
                                     std::make_unique<TTimingSettingsForm>());
}

TEST_F(DisciplinListFormTest, TimingIdsComeFromOneCounterPerEventAndStayWithTheirDiscipline) {
    QTemporaryDir exchange;
    adoptTimingConnection(exchange);
    const int run = discipline(QStringLiteral("75 m"), false, QStringLiteral("Time"));
    const int hurdles = discipline(QStringLiteral("Hürden"), false, QStringLiteral("Time"));
    // Each discipline gets its own new athlete "Z" in heat 1, so both can be exported.
    for (int d : {run, hurdles})
        client->dss().assignAthleteToHeat(athlete(QStringLiteral("Z")), d, 1, false);
    open(run);
    EXPECT_TRUE(lists->sendTimingAction()->isEnabled());
    lists->sendTimingList();
    waitIdle();
    EXPECT_EQ(lists->statusBar()->currentMessage(),
              QStringLiteral("Zeitmessungsdaten erfolgreich exportiert. ID=1"));
    // The event-wide counter stored in UI info "NextDiscTimingId" moved on from 1 to "2".
    EXPECT_EQ(client->drs().getUiInfo(QStringLiteral("NextDiscTimingId"), event).Value,
              QStringLiteral("2"));
    // Sending the same discipline again reuses its ID 1 rather than taking a new one.
    lists->sendTimingList();
    waitIdle();
    EXPECT_TRUE(lists->statusBar()->currentMessage().endsWith(QLatin1String("ID=1")));
    // Another discipline of the same event takes the next counter value, 2.
    open(hurdles);
    lists->sendTimingList();
    waitIdle();
    EXPECT_TRUE(lists->statusBar()->currentMessage().endsWith(QLatin1String("ID=2")));
}

TEST_F(DisciplinListFormTest, TheTimingSystemGetsTheHeatsAppendedToItsStartList) {
    QTemporaryDir exchange;
    adoptTimingConnection(exchange);
    const int run = discipline(QStringLiteral("Lauf"), false, QStringLiteral("Time"));
    AthleteInfoDataType info;
    info.Name = AthleteNameType{QStringLiteral("Jürgen"), QStringLiteral("Müller")};
    // Two bibs: 9 is the last and goes into its own field, 7 is written after the surname.
    info.Bib = {7, 9};
    const int two = client->das().addAthlete(info, 0, event, false, 0).Athlete->AthleteID;
    client->dss().assignAthleteToHeat(athlete(QStringLiteral("Eins")), run, 1, false);
    client->dss().assignAthleteToHeat(athlete(QStringLiteral("Zwei")), run, 1, false);
    client->dss().assignAthleteToHeat(two, run, 2, false);
    open(run);
    lists->sendTimingList();
    waitIdle();
    EXPECT_EQ(lists->statusBar()->currentMessage(),
              QStringLiteral("Zeitmessungsdaten erfolgreich exportiert. ID=1"));
    QFile file(QDir(exchange.path()).filePath(QStringLiteral("COM_ZPL.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6);  // heat 1 with two, heat 2 with one, the empty rest
    const QList<QByteArray> first = lines[0].split('\t');
    EXPECT_EQ(first[4].trimmed(), "Lauf 1/2");
    EXPECT_EQ(first[6], " 1");
    EXPECT_EQ(first[8], "2 ");
    EXPECT_EQ(first[9], " 1");
    EXPECT_EQ(first[13], "2  ");
    EXPECT_EQ(lines[1].split('\t')[4].trimmed(), "Eins");
    EXPECT_EQ(lines[2].split('\t')[4].trimmed(), "Zwei");
    EXPECT_EQ(lines[3].split('\t')[9], " 2");
    EXPECT_EQ(lines[3].split('\t')[13], "1  ");
    // The last bib in its field, the further ones after the surname, umlauts as DOS bytes.
    const QList<QByteArray> mueller = lines[4].split('\t');
    EXPECT_EQ(mueller[3], "9    ");
    EXPECT_EQ(mueller[4].trimmed(), "M\x81ller, 7");
    EXPECT_EQ(mueller[5].trimmed(), "J\x81rgen");
}

TEST_F(DisciplinListFormTest, APrintedStartListShowsTheHeatsInTheOrderOfTheWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The chooser sends the print to liste.pdf in the temporary folder.
    auto chooser = std::make_unique<ListChooser>();
    chooser->pdf = dir.filePath(QStringLiteral("liste.pdf"));
    const QString pdf = chooser->pdf;
    setPrintTargetChooser(std::move(chooser));
    const int run = discipline(QStringLiteral("Staffellauf"));
    // Heats are assigned out of order (2, 1, 4) and heat 3 is never created, so the print must
    // order them itself.
    client->dss().assignAthleteToHeat(athlete(QStringLiteral("Zweitlauf")), run, 2, false);
    client->dss().assignAthleteToHeat(athlete(QStringLiteral("Erstlauf")), run, 1, false);
    client->dss().assignAthleteToHeat(athlete(QStringLiteral("Viertlauf")), run, 4, false);
    open(run);
    {
        PrompterScript script;
        // Declining the lock question still prints; argument 0 prints every heat.
        script->expect(QStringLiteral("Wettkampfliste Sperren?"), Answer::No);
        lists->printCompetitionList(0);
        waitIdle();
    }
    // Reset so no later print targets a path in a folder deleted at the end of the test.
    setPrintTargetChooser(nullptr);
    int pages = 0;
    const auto words = test::pdfWords(pdf, &pages);
    // pdfWords returns no value when pdftotext cannot run, and the test is then skipped.
    if (!words)
        GTEST_SKIP() << "pdftotext fehlt";
    const auto* first = wordStarting(*words, QStringLiteral("Erstlauf"));
    const auto* second = wordStarting(*words, QStringLiteral("Zweitlauf"));
    const auto* fourth = wordStarting(*words, QStringLiteral("Viertlauf"));
    ASSERT_TRUE(first && second && fourth);
    // The pairs compare page first, then vertical position, so an earlier page or a higher word on
    // the same page counts as earlier.
    EXPECT_LT(std::make_pair(first->page, first->yMin), std::make_pair(second->page, second->yMin));
    EXPECT_LT(std::make_pair(second->page, second->yMin),
              std::make_pair(fourth->page, fourth->yMin));

    // A single heat from the context menu's entry prints only that heat.
    ASSERT_TRUE(QFile::remove(pdf));
    auto again = std::make_unique<ListChooser>();
    again->pdf = pdf;
    setPrintTargetChooser(std::move(again));
    {
        PrompterScript script;
        script->expect(QStringLiteral("Wettkampfliste Sperren?"), Answer::Yes);
        // Argument 2 prints heat 2 alone, and the Yes answer locks the list.
        lists->printCompetitionList(2);
        waitIdle();
    }
    setPrintTargetChooser(nullptr);
    const auto only = test::pdfWords(pdf);
    ASSERT_TRUE(only);
    EXPECT_TRUE(wordStarting(*only, QStringLiteral("Zweitlauf")));
    EXPECT_FALSE(wordStarting(*only, QStringLiteral("Erstlauf")));
    EXPECT_TRUE(lists->isLocked());
}

}  // namespace
}  // namespace plj::client
