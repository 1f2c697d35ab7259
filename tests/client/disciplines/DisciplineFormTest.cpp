// The discipline windows and the age-class window against the real server, offscreen:
// questions answered by the scripted Prompter, what the discipline windows send noted at their
// command threads.
#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/disciplines/DisciplineCommands.h"
#include "client/disciplines/TAgeClassForm.h"
#include "client/disciplines/TDisciplinForm.h"
#include "client/disciplines/TSpecialResultMappingForm.h"
#include "client/printing/TPrintHighJumpForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <mutex>

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using Answer = Prompter::Answer;

// (kind, force flags) of every discipline request, in the order the workers run them.
class SentLog {
public:
    // Wraps each thread's command callback. It records the kind and flags, then forwards to
    // DisciplineCommands::execute so the request still reaches the server. Only calls with a
    // non-null curThread are recorded, and each is cast to a TDisciplinRequest.
    void attach(TCommunicationThread* thread) {
        thread->setCommandCallback([this](HttpTransport* httprio, const TCommRequest* request,
                                          std::unique_ptr<TCommResponse>& response,
                                          TSoapThread* curThread) {
            if (curThread != nullptr) {
                const auto& r = static_cast<const TDisciplinRequest&>(*request);
                // The callback runs on worker threads while the test thread reads the log, so both
                // sides take the lock.
                const std::lock_guard guard(lock_);
                sent_.append({int(r.kind), r.flags});
            }
            DisciplineCommands::execute(httprio, request, response, curThread);
        });
    }
    // Copies, under the lock, the flags of every recorded request of that kind, in recording
    // order.
    QList<unsigned> flagsOf(int kind) {
        const std::lock_guard guard(lock_);
        QList<unsigned> out;
        for (const auto& [k, flags] : sent_) {
            if (k == kind)
                out.append(flags);
        }
        return out;
    }
    int count(int kind) { return int(flagsOf(kind).size()); }
    void clear() {
        const std::lock_guard guard(lock_);
        sent_.clear();
    }

private:
    std::mutex lock_;
    QList<QPair<int, unsigned>> sent_;
};

// Each test gets a fresh event named after the test, set as the current competition, so tests
// share no data on the server.
class DisciplineFormTest : public ServerTestSuite<DisciplineFormTest> {
protected:
    void SetUp() override {
        // The server address is set before any window is built.
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        event = client->create(name).ID;
        CompetitionType competition;
        competition.ID = event;
        competition.Name = name;
        CurrentCompetition::instance().set(competition);

        // The registry owns all windows. errors, first, second and ages stay plain pointers until
        // TearDown clears the registry.
        WindowRegistry& registry = WindowRegistry::instance();
        auto errorForm = std::make_unique<TExceptionForm>();
        errors = errorForm.get();
        registry.adopt(roles::ExceptionForm, std::move(errorForm));
        first = adopt(roles::DisciplinForm, std::make_unique<TDisciplinForm>(false));
        second = adopt(roles::DisciplinForm2, std::make_unique<TDisciplinForm>(true));
        ages = adopt(roles::AgeClassForm, std::make_unique<TAgeClassForm>());
        // Both windows' threads are logged, so a request from either shows in log.
        log.attach(first->communicationThread());
        log.attach(second->communicationThread());
    }

    void TearDown() override {
        // Waits first, so that no running request ends against a window the clear has already
        // deleted.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    // Replaces the language labels before the registry takes ownership, and returns the plain
    // pointer.
    template <class Form>
    Form* adopt(WindowRole role, std::unique_ptr<Form> form) {
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }

    static void waitIdle() {
        // Used as a statement: the assertion ends only this helper, not the calling test.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // Created directly through the client, not through the windows. attempts becomes
    // ResultsPerRow.
    DisciplinType discipline(const QString& name, int attempts = 3, int maxPerHeat = 0,
                             int ageClassId = 0) {
        DisciplinInfoType info;
        info.Name = name;
        info.ResultTableType = ResultTableType{false, attempts, QString()};
        info.maxParticipantsPerHeat = maxPerHeat;
        info.AgeClassID = ageClassId;
        return *client->cms().createDisciplin(info, event).Disciplin;
    }
    int athlete(const QString& given) {
        AthleteInfoDataType info;
        info.Name = AthleteNameType{given, QStringLiteral("Test")};
        return client->das().addAthlete(info, 0, event, false, 0).Athlete->AthleteID;
    }
    void result(int disciplineId, int athleteId, double metres, int attempt) {
        ResultType r;
        r.Type_ = ResultValueType::Distance;
        r.DistanceInMeter = metres;
        client->das().setResult(disciplineId, 0, false, std::nullopt, athleteId, 0, r, attempt);
    }
    // (athlete, attempt) of every stored result of the discipline.
    std::vector<std::pair<int, int>> results(int disciplineId) {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : client->drs().getResultTable(disciplineId).Results)
            out.emplace_back(r.AthleteId, r.Attempt);
        std::sort(out.begin(), out.end());
        return out;
    }
    DisciplinType stored(int disciplineId) {
        return *client->drs().getDisciplineInfo(disciplineId, 0, 0).Disciplin;
    }
    QString uiInfo(const QString& key, int id) { return client->drs().getUiInfo(key, id).Value; }

    // Opens the discipline in the first window.
    void open(TDisciplinForm* form, int disciplineId) {
        form->openDiscipline(disciplineId);
        waitIdle();
        // On a mismatch this returns from the helper only; the test goes on.
        ASSERT_EQ(form->currentDisciplineId(), disciplineId);
    }
    static QStringList listedNames(QTreeWidget* list) {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names.append(list->topLevelItem(i)->text(0));
        return names;
    }
    void expertMode() {
        // The mode is read through a static accessor and may already be on, for example from an
        // earlier test. The confirming question is scripted only when it has to be switched on.
        if (TDisciplinForm::expertMode())
            return;
        PrompterScript script;
        script->expect(QStringLiteral("Experten-Modus aktivieren"), Answer::Yes);
        first->setExpertMode(true);
    }

    std::unique_ptr<TestClient> client;
    int event = 0;
    TExceptionForm* errors = nullptr;
    TDisciplinForm* first = nullptr;
    TDisciplinForm* second = nullptr;
    TAgeClassForm* ages = nullptr;
    SentLog log;
};

TEST_F(DisciplineFormTest,
       AgreedWarningsRepeatWithTheGatheredFlagsAndRemoveExactlyTheHigherAttempts) {
    const int d = discipline(QStringLiteral("Weitsprung"), 3).DisciplinID;
    const int anna = athlete(QStringLiteral("Anna"));
    const int ben = athlete(QStringLiteral("Ben"));
    // Anna has attempts 1 and 3, Ben 2 and 3. Cutting to two attempts should leave exactly {Anna,
    // 1} and {Ben, 2}.
    result(d, anna, 3.1, 1);
    result(d, anna, 3.4, 3);
    result(d, ben, 2.9, 2);
    result(d, ben, 3.0, 3);
    expertMode();
    open(first, d);
    // Clears the log so that only the save's requests are recorded.
    log.clear();

    // Fewer attempts and another result type: the server asks one after the other.
    first->attemptsBox()->setValue(2);
    first->resultTypeBox()->setCurrentIndex(1);  // "Zeit"
    EXPECT_EQ(first->attemptsLabel()->text(), QStringLiteral("Läufe:"));
    PrompterScript script;
    // The two warnings are expected in this order. Each Yes resends with the flags gathered so
    // far, giving three Modify requests: 0, then dff_Modify, then dff_Modify |
    // dff_ChangeResultType.
    script->expect(QStringLiteral("Disziplin ändern?"), Answer::Yes,
                   QStringLiteral("Anzahl der Versuche/Läufe reduzieren"));
    script->expect(QStringLiteral("Disziplin ändern?"), Answer::Yes,
                   QStringLiteral("Soll \"Weitsprung\" wirklich geändert werden?"));
    first->saveButton()->click();
    waitIdle();

    EXPECT_EQ(log.flagsOf(drk_Modify),
              (QList<unsigned>{0, dff_Modify, dff_Modify | dff_ChangeResultType}));
    EXPECT_EQ(stored(d).ResultTableType->ResultsPerRow, 2);
    EXPECT_EQ(results(d), (std::vector<std::pair<int, int>>{{anna, 1}, {ben, 2}}));
    // The result type is stored as the UI info "Time", not in the discipline itself.
    EXPECT_EQ(uiInfo(QStringLiteral("Disciplin_ResultType"), d), QStringLiteral("Time"));
    EXPECT_EQ(first->attemptsBox()->value(), 2);
    EXPECT_FALSE(first->hasDirtyData(QString()));
}

TEST_F(DisciplineFormTest, ADeclinedWarningChangesNothingAndShowsTheStoredDataAgain) {
    const int d = discipline(QStringLiteral("Ballwurf"), 3).DisciplinID;
    const int anna = athlete(QStringLiteral("Anna"));
    result(d, anna, 20.5, 3);
    expertMode();
    open(first, d);
    log.clear();

    first->nameEdit()->setText(QStringLiteral("Schlagball"));
    first->attemptsBox()->setValue(1);
    PrompterScript script;
    // After No nothing more is sent, so only the first request (flags 0) appears.
    script->expect(QStringLiteral("Disziplin ändern?"), Answer::No,
                   QStringLiteral("höheren Versuchen"));
    first->saveButton()->click();
    waitIdle();

    EXPECT_EQ(log.flagsOf(drk_Modify), QList<unsigned>{0});
    EXPECT_EQ(stored(d).Name, QStringLiteral("Ballwurf"));
    EXPECT_EQ(results(d).size(), 1U);
    // The window shows the stored data again, so the name and the three attempts return and
    // nothing is left dirty.
    EXPECT_EQ(first->nameEdit()->text(), QStringLiteral("Ballwurf"));
    EXPECT_EQ(first->attemptsBox()->value(), 3);
    EXPECT_FALSE(first->hasDirtyData(QString()));
}

TEST_F(DisciplineFormTest, AHeatSizeAboveTheBoxDefaultIsShownAndSavedUnchanged) {
    // A heat size of 40 must be shown as stored. A clamped value would mark the window dirty right
    // after opening.
    const int d = discipline(QStringLiteral("800 m"), 1, 40).DisciplinID;
    open(first, d);
    EXPECT_EQ(first->heatSizeBox()->value(), 40);
    EXPECT_FALSE(first->hasDirtyData(QString()));

    first->attemptsBox()->setValue(2);
    first->saveButton()->click();
    waitIdle();
    EXPECT_EQ(stored(d).maxParticipantsPerHeat, 40);
    EXPECT_EQ(stored(d).ResultTableType->ResultsPerRow, 2);
    EXPECT_EQ(first->heatSizeBox()->value(), 40);
}

TEST_F(DisciplineFormTest, TwoWindowsShowTwoDisciplinesAndAChangeInOneReloadsTheOther) {
    const int sprint = discipline(QStringLiteral("Sprint")).DisciplinID;
    const int jump = discipline(QStringLiteral("Hochsprung")).DisciplinID;
    expertMode();
    open(first, sprint);
    // Opened from the first window, the discipline goes to the other (hidden) one.
    first->ShowDisciplinForm(first, jump, 0);
    waitIdle();
    ASSERT_TRUE(second->isVisible());
    EXPECT_EQ(first->currentDisciplineId(), sprint);
    EXPECT_EQ(second->currentDisciplineId(), jump);
    EXPECT_EQ(second->nameEdit()->text(), QStringLiteral("Hochsprung"));

    first->nameEdit()->setText(QStringLiteral("Sprint 50 m"));
    first->saveButton()->click();
    waitIdle();
    EXPECT_EQ(stored(sprint).Name, QStringLiteral("Sprint 50 m"));
    // The save in first reloads second's list, while second keeps its own discipline.
    EXPECT_TRUE(listedNames(second->listView()).contains(QStringLiteral("Sprint 50 m")));
    EXPECT_EQ(second->currentDisciplineId(), jump);
}

TEST_F(DisciplineFormTest, BadInputIsReportedAtItsFieldAndNothingIsSent) {
    AgeClassInfoType m10;
    m10.Name = QStringLiteral("M10");
    const int ac = client->cms().createAgeClass(m10, event).AgeClass->AgeClassID;
    const int d = discipline(QStringLiteral("Weitsprung"), 3, 0, ac).DisciplinID;
    // A second discipline in the same age class, so "Ballwurf" is a duplicate name in the case
    // below.
    discipline(QStringLiteral("Ballwurf"), 3, 0, ac);
    expertMode();
    open(first, d);
    log.clear();

    struct Case {
        const char* what;
        std::function<void()> change;
        QWidget* field;
    };
    // The cases share one window and run in order. After each one, clearing the dirty data and
    // reopening restores the stored values.
    const Case cases[] = {
        {"empty name", [&] { first->nameEdit()->setText(QStringLiteral("  ")); },
         first->nameEdit()},
        {"duplicate name", [&] { first->nameEdit()->setText(QStringLiteral("Ballwurf")); },
         first->nameEdit()},
        {"heights for a team discipline",
         [&] {
             first->teamBox()->setChecked(true);
             // Team checked plus index 4 (heights) is refused, and the message is shown at the
             // result type box.
             first->resultTypeBox()->setCurrentIndex(4);
         },
         first->resultTypeBox()},
    };
    for (const Case& c : cases) {
        c.change();
        first->saveButton()->click();
        waitIdle();
        EXPECT_EQ(log.count(drk_Modify), 0) << c.what;
        EXPECT_FALSE(first->problemLabel()->text().isEmpty()) << c.what;
        // The problem text must also be the tooltip of the offending field.
        EXPECT_EQ(c.field->toolTip(), first->problemLabel()->text()) << c.what;
        // Back to the stored data for the next case.
        first->clearAllDirtyData();
        first->openDiscipline(d);
        waitIdle();
    }
    // Nothing was created either: a blank name cannot be created.
    first->nameEdit()->setText(QString());
    first->createButton()->click();
    waitIdle();
    EXPECT_EQ(log.count(drk_Create), 0);
    EXPECT_EQ(stored(d).Name, QStringLiteral("Weitsprung"));
}

TEST_F(DisciplineFormTest, TheAgeClassWindowStoresMemberRulesExactlyAsEntered) {
    ages->show();
    waitIdle();
    ages->nameEdit()->setText(QStringLiteral("WK III"));
    ages->minBox()->setValue(4);
    ages->maxBox()->setValue(8);
    ages->genderBox()->setValue(2);
    // A stored 4 means at most 3 boys, shown as "3". The female 6 appears as "5 w" in the list.
    ages->maleBox()->setValue(4);  // at most 3 boys
    ages->femaleBox()->setValue(6);
    EXPECT_EQ(ages->maleLabel()->text(), QStringLiteral("3"));
    ASSERT_TRUE(ages->createButton()->isEnabled());
    ages->createButton()->click();
    waitIdle();

    const auto listed = client->drs().getAgeClasses(event, std::nullopt);
    ASSERT_EQ(listed.size(), 1U);
    const AgeClassType& a = listed[0];
    EXPECT_EQ(a.Name, QStringLiteral("WK III"));
    EXPECT_EQ(a.MinTeamMembers, 4);
    EXPECT_EQ(a.MaxTeamMembers, 8);
    EXPECT_EQ(a.MinMembersPerGender, 2);
    EXPECT_EQ(a.MaleMembersLessThan, 4);
    EXPECT_EQ(a.FemaleMembersLessThan, 6);
    EXPECT_EQ(ages->getSelected(), a.AgeClassID);
    EXPECT_EQ(ages->listView()->topLevelItem(0)->text(3), QStringLiteral("8, 3 m, 5 w"));

    // Minimum 3 with an unbounded maximum stores -1.
    ages->minBox()->setValue(0);
    ages->maxBox()->setValue(-1);
    ages->minBox()->setValue(3);
    EXPECT_EQ(ages->maxLabel()->text(), QStringLiteral("unbegrenzt"));
    ASSERT_TRUE(ages->saveButton()->isEnabled());
    ages->saveButton()->click();
    waitIdle();
    EXPECT_EQ(client->drs().getAgeClasses(event, std::nullopt)[0].MaxTeamMembers, -1);
    EXPECT_EQ(ages->listView()->topLevelItem(0)->text(3), QStringLiteral("unbegr., 3 m, 5 w"));
}

TEST_F(DisciplineFormTest, TheTeamBoxSwitchesToTeamGroupingAndBackAndNoExpertModeLocksTheGroup) {
    const int d = discipline(QStringLiteral("Staffel")).DisciplinID;
    expertMode();
    open(first, d);
    // Checking team switches to index 1, and unchecking brings back the earlier 2.
    first->squadModeBox()->setCurrentIndex(2);  // "Beliebige Einteilung"
    first->teamBox()->setChecked(true);
    EXPECT_EQ(first->squadModeBox()->currentIndex(), 1);
    first->teamBox()->setChecked(false);
    EXPECT_EQ(first->squadModeBox()->currentIndex(), 2);

    // Switching expert mode off on first also makes second read-only.
    first->setExpertMode(false);
    EXPECT_TRUE(first->nameEdit()->isReadOnly());
    EXPECT_TRUE(second->nameEdit()->isReadOnly());
    EXPECT_FALSE(first->teamBox()->isEnabled());
    EXPECT_TRUE(first->createButton()->isHidden());
}

TEST_F(DisciplineFormTest, RemovingAsksThenRepeatsForcedAndTheOtherWindowNoLongerListsIt) {
    const int d = discipline(QStringLiteral("Kugelstoß")).DisciplinID;
    const int keep = discipline(QStringLiteral("Sprint")).DisciplinID;
    const int anna = athlete(QStringLiteral("Anna"));
    // A heat assignment, a result and UI info make removal warn about results and heats. The
    // request is then resent with dff_Remove.
    client->dss().assignAthleteToHeat(anna, d, 1, false);
    result(d, anna, 6.2, 1);
    client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Distance"), d,
                            false);
    open(first, keep);
    first->ShowDisciplinForm(first, d, 0);
    waitIdle();
    log.clear();

    PrompterScript script;
    script->expect(QStringLiteral("Disziplin löschen"), Answer::Yes,
                   QStringLiteral("Soll die Disziplin \"Kugelstoß\" wirklich gelöscht werden?"));
    script->expect(QStringLiteral("Disziplin löschen?"), Answer::Yes,
                   QStringLiteral("Ergebnisse und Laufeinteilungen"));
    first->removeDiscipline(d);
    waitIdle();

    EXPECT_EQ(log.flagsOf(drk_Remove), (QList<unsigned>{0, dff_Remove}));
    const auto left = client->drs().getDisciplines(event, std::nullopt, 0);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].DisciplinID, keep);
    // Its UI information went with it.
    EXPECT_TRUE(client->drs().getUiInfos({UiInfoKey{QString(), d}}).empty());
    EXPECT_EQ(listedNames(second->listView()), QStringList{QStringLiteral("Sprint")});
    // second showed the removed discipline and is expected to show none (0) afterwards.
    EXPECT_EQ(second->currentDisciplineId(), 0);
    EXPECT_EQ(first->currentDisciplineId(), keep);
}

TEST_F(DisciplineFormTest, ARowIsLoadedOnlyOnceTheSelectionSettled) {
    const int a = discipline(QStringLiteral("Sprint")).DisciplinID;
    const int b = discipline(QStringLiteral("Wurf"), 5).DisciplinID;
    open(first, a);
    QTreeWidget* list = first->listView();
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == QStringLiteral("Wurf"))
            row = list->topLevelItem(i);
    }
    ASSERT_NE(row, nullptr);
    // The selection does not load at once: the ID is still a right after and only becomes b later.
    list->setCurrentItem(row);
    EXPECT_EQ(first->currentDisciplineId(), a);
    ASSERT_TRUE(waitFor([&] { return first->currentDisciplineId() == b; }));
    EXPECT_EQ(first->attemptsBox()->value(), 5);
    EXPECT_EQ(first->idLabel()->text(), QStringLiteral("ID: %1").arg(b));
}

TEST_F(DisciplineFormTest, ANewDisciplineIsCreatedWithItsResultTypeInExpertMode) {
    expertMode();
    first->show();
    waitIdle();
    // The spaces are trimmed away ("75 m"). Until the reload, "*75 m*" is listed and the name
    // field is empty.
    first->nameEdit()->setText(QStringLiteral(" 75 m "));
    first->resultTypeBox()->setCurrentIndex(1);  // "Zeit"
    first->heatSizeBox()->setValue(6);
    first->createButton()->click();
    // Until the reload the new discipline is listed as a placeholder.
    EXPECT_TRUE(listedNames(first->listView()).contains(QStringLiteral("*75 m*")));
    EXPECT_TRUE(first->nameEdit()->text().isEmpty());
    waitIdle();

    const auto listed = client->drs().getDisciplines(event, std::nullopt, 0);
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].Name, QStringLiteral("75 m"));
    EXPECT_EQ(listed[0].maxParticipantsPerHeat, 6);
    EXPECT_EQ(uiInfo(QStringLiteral("Disciplin_ResultType"), listed[0].DisciplinID),
              QStringLiteral("Time"));
    EXPECT_EQ(listedNames(first->listView()), QStringList{QStringLiteral("75 m")});
    EXPECT_EQ(first->currentDisciplineId(), listed[0].DisciplinID);
}

TEST_F(DisciplineFormTest, TheAgeClassWindowRemovesWithoutAskingAndReportsRefusalsAndBlankNames) {
    AgeClassInfoType info;
    info.Name = QStringLiteral("U12");
    info.MaxTeamMembers = -1;
    const int used = client->cms().createAgeClass(info, event).AgeClass->AgeClassID;
    info.Name = QStringLiteral("U14");
    const int unused = client->cms().createAgeClass(info, event).AgeClass->AgeClassID;
    discipline(QStringLiteral("Lauf"), 1, 0, used);
    ages->show();
    waitIdle();

    // No question is scripted, so the removal must not ask. The unused class goes; the used one is
    // refused, and the refusal lands in the error window.
    ASSERT_TRUE(ages->selectAgeClass(unused));
    ages->removeSelected();
    waitIdle();
    ASSERT_TRUE(ages->selectAgeClass(used));
    ages->removeSelected();
    waitIdle();
    const auto left = client->drs().getAgeClasses(event, std::nullopt);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].AgeClassID, used);
    ASSERT_TRUE(waitFor([&] { return errors->listView()->topLevelItemCount() == 1; }));
    EXPECT_EQ(errors->listView()->topLevelItem(0)->text(1),
              replaceLanguageString(QStringLiteral("%lcAgeClass% löschen")));

    // A blank name is not sent: it gives a second error and the stored name stays "U12".
    ages->nameEdit()->setText(QStringLiteral("   "));
    ages->saveChanges();
    waitIdle();
    ASSERT_TRUE(waitFor([&] { return errors->listView()->topLevelItemCount() == 2; }));
    const QTreeWidgetItem* blank = errors->listView()->topLevelItem(1);
    EXPECT_EQ(blank->text(0),
              QStringLiteral("Leere Bezeichnung für ") + getLanguageString(lcAgeClass) + '.');
    EXPECT_EQ(blank->text(1), replaceLanguageString(QStringLiteral("%lcAgeClass% ändern")));
    EXPECT_EQ(client->drs().getAgeClasses(event, std::nullopt)[0].Name, QStringLiteral("U12"));
}

TEST_F(DisciplineFormTest, AChangeThatMixesAgeClassesInAnEvaluationIsSavedWithAWarning) {
    AgeClassInfoType info;
    info.MaxTeamMembers = -1;
    info.Name = QStringLiteral("M10");
    const int m10 = client->cms().createAgeClass(info, event).AgeClass->AgeClassID;
    info.Name = QStringLiteral("W10");
    const int w10 = client->cms().createAgeClass(info, event).AgeClass->AgeClassID;
    const int run = discipline(QStringLiteral("Sprint"), 1, 0, m10).DisciplinID;
    const int jump = discipline(QStringLiteral("Sprung"), 1, 0, m10).DisciplinID;
    client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Time"), run,
                            false);
    ResultAggregatorInstanceInfoType both;
    // One aggregator joins run and jump, so moving jump to W10 mixes age classes in it. The change
    // is still saved, and the warning goes to the error window.
    both.TemplateID = 11;
    both.ConnectedAggregators = {run, jump};
    client->cms().assignResultAggregator(both);
    open(first, jump);

    first->ageClassBox()->setCurrentIndex(first->ageClassBox()->findData(w10));
    first->saveButton()->click();
    waitIdle();
    EXPECT_EQ(stored(jump).AgeClassID, w10);
    ASSERT_TRUE(waitFor([&] { return errors->listView()->topLevelItemCount() == 1; }));
    EXPECT_TRUE(errors->listView()->topLevelItem(0)->text(0).contains(
        QStringLiteral("Warnung: Nach dieser Aktion")));
}

TEST_F(DisciplineFormTest, SpecialResultsAreListedPerAgeClassAndTakeTheAggregatorGivenThem) {
    AgeClassInfoType info;
    info.MaxTeamMembers = -1;
    info.Name = QStringLiteral("M10");
    const int m10 = client->cms().createAgeClass(info, event).AgeClass->AgeClassID;
    const int run = discipline(QStringLiteral("Sprint"), 1, 0, m10).DisciplinID;
    ResultAggregatorInstanceInfoType best;
    best.TemplateID = 1;
    best.ConnectedAggregators = {run};
    const int aggregator = client->cms().assignResultAggregator(best).CreatedResultAggregator->ID;
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Bester Lauf"), aggregator,
                            false);
    const QString key = QStringLiteral("SpecialResultMapping_T_4_Beste_Staffel");
    // Only the "SpecialResultMapping_T_4_" key is listed, as the part "Beste_Staffel" with the
    // team wording. Its value "0" shows as "-"; the "Anderes" key gives no row.
    client->cms().setUiInfo(key, QStringLiteral("0"), m10, true);
    client->cms().setUiInfo(QStringLiteral("Anderes"), QStringLiteral("x"), m10, false);

    auto* mappings =
        adopt(roles::SpecialResultMappingForm, std::make_unique<TSpecialResultMappingForm>());
    mappings->show();
    waitIdle();
    QTreeWidget* list = mappings->listView();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("M10"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Beste_Staffel"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), getLanguageString(lcTeam));
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("-"));

    // Row 0 gets the aggregator: its ID is stored as a number under the key, and its "Label" UI
    // info becomes the shown name.
    mappings->assignAggregator(0, aggregator);
    waitIdle();
    EXPECT_EQ(uiInfo(key, m10), QString::number(aggregator));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("Bester Lauf"));
    EXPECT_EQ(list->topLevelItem(0)->text(4), QString::number(aggregator));
}

TEST_F(DisciplineFormTest, TheAgeClassButtonOpensTheAgeClassWindowModallyAndTakesItsChoice) {
    AgeClassInfoType info;
    info.MaxTeamMembers = -1;
    info.Name = QStringLiteral("U10");
    const int u10 = client->cms().createAgeClass(info, event).AgeClass->AgeClassID;
    const int d = discipline(QStringLiteral("Lauf")).DisciplinID;
    expertMode();
    open(first, d);
    ASSERT_TRUE(first->ageClassButton()->isVisible());

    // The age-class window is application-modal while open. Closing it makes it non-modal again
    // and hands its selection to first.
    first->ageClassButton()->click();
    waitIdle();
    ASSERT_TRUE(ages->isVisible());
    EXPECT_EQ(ages->windowModality(), Qt::ApplicationModal);
    ASSERT_TRUE(ages->selectAgeClass(u10));
    ages->close();
    EXPECT_EQ(ages->windowModality(), Qt::NonModal);
    EXPECT_EQ(first->getCurrentSelectedAgeClass(), u10);
    EXPECT_EQ(first->getCurrentSelectedAgeClassName(), QStringLiteral("U10"));

    first->saveButton()->click();
    waitIdle();
    EXPECT_EQ(stored(d).AgeClassID, u10);
}

TEST_F(DisciplineFormTest, WithBothWindowsOpenADisciplineGoesToTheOneUsedLongestAgo) {
    const int a = discipline(QStringLiteral("A")).DisciplinID;
    const int b = discipline(QStringLiteral("B")).DisciplinID;
    const int c = discipline(QStringLiteral("C")).DisciplinID;
    // From the main window (no caller): the first hidden window.
    first->ShowDisciplinForm(nullptr, a, 0);
    waitIdle();
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->currentDisciplineId(), a);
    first->ShowDisciplinForm(nullptr, b, 0);
    waitIdle();
    ASSERT_TRUE(second->isVisible());
    EXPECT_EQ(second->currentDisciplineId(), b);

    for (TDisciplinForm* used : {second, first}) {
        // second is activated before first, so second is the window used longest ago.
        used->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(used));
        QTest::qWait(5);  // the activation times must differ
    }
    // With both windows visible, c must replace the discipline in the one used longest ago.
    first->ShowDisciplinForm(nullptr, c, 0);
    waitIdle();
    EXPECT_EQ(second->currentDisciplineId(), c);
    EXPECT_EQ(first->currentDisciplineId(), a);
}

}  // namespace
}  // namespace plj::client

namespace plj::client {
namespace {

TEST_F(DisciplineFormTest, TheHeightsButtonOpensTheListWindowForTheDisciplineAndItsFormat) {
    // The heights window is registered so that the button has a window to open.
    auto* heights = adopt(roles::PrintHighJumpForm, std::make_unique<TPrintHighJumpForm>());
    const int d = discipline(QStringLiteral("Hochsprung"), 1).DisciplinID;
    open(first, d);
    // The default result type, "Weite", has no list, so the button is hidden. Types 5 and 4 give
    // the button its two captions.
    EXPECT_FALSE(first->heightsButton()->isVisibleTo(first));  // "Weite" has no list

    first->resultTypeBox()->setCurrentIndex(5);  // "Zielpunkte"
    EXPECT_EQ(first->heightsButton()->text(), QStringLiteral("Zielweiten"));
    first->resultTypeBox()->setCurrentIndex(4);  // "Höhe"
    EXPECT_EQ(first->heightsButton()->text(), QStringLiteral("Sprunghöhen"));
    ASSERT_TRUE(first->heightsButton()->isEnabled());

    first->heightsButton()->click();
    ASSERT_TRUE(waitFor([&] { return heights->isVisible(); }));
    EXPECT_EQ(heights->windowTitle(), HeightList::caption(ResultFormat::Heights));
    heights->hide();
}

}  // namespace
}  // namespace plj::client
