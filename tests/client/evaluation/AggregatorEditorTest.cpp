// The evaluation group of the discipline window against the real server, offscreen: attaching
// aggregators to the tree, changing one, removing one with what depends on it alone, and the
// source list refusing inputs that would make an aggregator depend on itself.
#include "EvaluationFixture.h"
#include "ScriptedPrompter.h"

#include "client/disciplines/TDisciplinForm.h"
#include "client/evaluation/AggregatorDragData.h"
#include "client/evaluation/TAggregatorEditor.h"
#include "client/evaluation/TAggregatorSourceList.h"
#include "client/evaluation/TAggregatorTree.h"
#include "client/evaluation/TAggregatorTreeView.h"
#include "client/evaluation/TAnalyseForm.h"
#include "client/shell/WindowRoles.h"
#include "core/UserLocale.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <functional>

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using Answer = Prompter::Answer;

// Template ids of the server's catalogue.
constexpr int kBest = 1;
constexpr int kBestSum = 2;
constexpr int kLinearPoints = 4;
constexpr int kRankPoints = 11;

// Fixture for the editor tests. SetUp leaves form and editor filled. The helpers below drive the
// editor's widgets and then poll until the server round trips are done, so each test reads a
// settled tree.
class AggregatorEditorTest : public EvaluationFixture<AggregatorEditorTest> {
protected:
    // The base set-up runs before any form is made. A second discipline form, built with true, is
    // adopted under its own role but not kept. The editor pointer comes from the first form, so
    // every helper acts on that form's evaluation group.
    void SetUp() override {
        EvaluationFixture::SetUp();
        // adopt is handed the unique_ptr under the window role and gives back the raw pointer kept
        // here.
        form = adopt(roles::DisciplinForm, std::make_unique<TDisciplinForm>(false));
        adopt(roles::DisciplinForm2, std::make_unique<TDisciplinForm>(true));
        editor = form->analysisEditor();
    }

    // Opens the discipline and waits for its tree with `nodes` nodes.
    void open(int disciplineId, int nodes) {
        form->openDiscipline(disciplineId);
        waitForTree(nodes);
    }
    // Polls until no request is running, a tree exists and it holds exactly `nodes` aggregators.
    // Also requiring zero running requests stops a tree that merely still has the expected size
    // from passing while a reload is under way. On timeout the message gives the count seen, or -1
    // when there is no tree.
    void waitForTree(int nodes) {
        ASSERT_TRUE(waitFor([&] {
            return TCommunicationThread::RunningRequests() == 0 && editor->tree() != nullptr &&
                   editor->tree()->getAggregatorCount() == nodes;
        })) << (editor->tree() ? editor->tree()->getAggregatorCount() : -1);
    }
    // Looks the id up in the editor's current tree. The discipline's own node carries the
    // discipline id, so node(jump) is the root box that new aggregators hang under.
    TUiAggregator* node(int id) const { return editor->tree()->findAggregatorById(id); }
    // A double-click is how the editor opens a node for editing. The assertion catches the case
    // where a declined prompt or a failed open left another aggregator current.
    void openNode(int id) {
        editor->treeView()->doubleClickNode(node(id));
        ASSERT_EQ(editor->currentAggregatorId(), id);
    }
    // Picks the combo entry whose item data is the template id. An id not in the box gives
    // findData's -1, which clears the selection.
    void chooseTemplate(int templateId) {
        editor->templateBox()->setCurrentIndex(editor->templateBox()->findData(templateId));
    }
    // Column 1 of the table holds the value text and column 0 the parameter's name. Changing the
    // item's text is enough for the editor to see an edit, as the dirty checks in the tests show.
    void setParameter(int row, const QString& text) {
        editor->parameterTable()->item(row, 1)->setText(text);
    }
    // The stored instance of an aggregator, found in the discipline's tree on the server.
    std::optional<ResultAggregatorInstanceType> stored(int disciplineId, int id) {
        // Searches the server's copy rather than the editor's, so a test sees what was really
        // saved. The result is empty when the id is absent or its node has no instance, as for the
        // discipline node.
        std::optional<ResultAggregatorInstanceType> found;
        // A std::function is needed because the lambda calls itself for every node the current one
        // feeds.
        std::function<void(const AggregatorTreeNodeType&)> visit =
            [&](const AggregatorTreeNodeType& n) {
                if (n.ID == id && n.AggregatorInfo)
                    found = n.AggregatorInfo;
                for (const auto& child : n.OutputConnections)
                    visit(child);
            };
        for (const auto& top : client->drs().getResultAggregatorTree(disciplineId, 0))
            visit(top);
        return found;
    }

    // Both are set in SetUp before any test body runs; the form itself is held by the fixture
    // through adopt.
    TDisciplinForm* form = nullptr;
    TAggregatorEditor* editor = nullptr;
};

TEST_F(AggregatorEditorTest, AttachingAnAggregatorStoresItsInstanceNameAndFlagsAndOpensIt) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    // The global name Faktor = 2 lets "$(Faktor)" pass the editor's save check. It also gives $(2)
    // in the label its value below.
    client->cms().setGlobalParameter(event,
                                     {GlobalParametersInfoType{QStringLiteral("Faktor"), 2}});
    open(jump, 1);
    EXPECT_EQ(editor->currentAggregatorId(), 0);
    EXPECT_FALSE(editor->createButton()->isEnabled());  // nothing selected, no template

    // Selecting the discipline's node makes it the new aggregator's only input, as the
    // ConnectedAggregators check below shows.
    editor->treeView()->clickNode(node(jump));
    chooseTemplate(kLinearPoints);
    ASSERT_EQ(editor->parameterTable()->rowCount(), 2);
    EXPECT_EQ(editor->parameterTable()->item(0, 0)->text(), QStringLiteral("A"));
    setParameter(0, QStringLiteral("1,5"));  // the user's notation
    setParameter(1, QStringLiteral("$(Faktor)"));
    // $(2) names parameter 2, whose text "$(Faktor)" resolves to 2, so the parsed name read back
    // is "Punkte 2".
    editor->nameEdit()->setText(QStringLiteral("Punkte $(2)"));
    editor->analysisBox()->setChecked(true);
    ASSERT_TRUE(editor->createButton()->isEnabled());
    // Creation reloads the tree from the server, so the test waits for the second node instead of
    // reading the editor at once.
    editor->createAtSelection();
    waitForTree(2);

    // The editor opens what it just created, so its current id is the new aggregator's server id.
    const int created = editor->currentAggregatorId();
    ASSERT_NE(created, 0);
    const auto instance = stored(jump, created);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->TemplateID, kLinearPoints);
    EXPECT_EQ(instance->ConnectedAggregators, std::vector<int>{jump});
    // The comma typed in row 0 is stored as "1.5", while the global reference is stored as
    // written.
    EXPECT_EQ(instance->Parameters,
              (std::vector<QString>{QStringLiteral("1.5"), QStringLiteral("$(Faktor)")}));
    EXPECT_EQ(uiInfo(QStringLiteral("Label"), created), QStringLiteral("Punkte $(2)"));
    EXPECT_EQ(uiInfo(QStringLiteral("ResAgg_VisAnalysis"), created), QStringLiteral("true"));
    // Left cleared: stored as "no".
    const auto pairs = client->drs().getUiInfos({UiInfoKey{QString(), created}});
    EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [](const UiInfoKeyValuePair& p) {
        return p.Key && p.Key->Key == QStringLiteral("ResAgg_VisCertificate") && p.Value.isEmpty();
    }));

    // The reloaded tree shows the new box under the discipline, opened and with its values.
    TUiAggregator* box = node(created);
    EXPECT_TRUE(box->opened());
    EXPECT_EQ(node(jump)->children(), std::vector<TUiAggregator*>{box});
    EXPECT_EQ(box->getParsedName(), QStringLiteral("Punkte 2"));
    EXPECT_EQ(editor->idLabel()->text(), QStringLiteral("ID: %1").arg(created));
    EXPECT_EQ(editor->nameEdit()->text(), QStringLiteral("Punkte $(2)"));
    EXPECT_TRUE(editor->analysisBox()->isChecked());
    EXPECT_FALSE(editor->certificateBox()->isChecked());
    // After the reload the editor's values match what is stored, so its part reports no unsaved
    // change.
    EXPECT_FALSE(form->hasDirtyData(TAggregatorEditor::kPart));
    EXPECT_EQ(editor->sources()->ids(), std::vector<int>{jump});
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(AggregatorEditorTest, ChangesAreSavedAndBadParametersOrNoSourcesAreRefusedBeforeSending) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    // Made on the server before the window opens, so the editor only loads it.
    const int best = aggregator(kBestSum, {jump}, {QStringLiteral("2")});
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Zwei beste"), best, false);
    open(jump, 2);
    openNode(best);
    EXPECT_EQ(editor->nameEdit()->text(), QStringLiteral("Zwei beste"));
    EXPECT_EQ(editor->parameterTable()->item(0, 1)->text(), QStringLiteral("2"));
    // Save stays off while nothing differs from the loaded values.
    EXPECT_FALSE(editor->saveButton()->isEnabled());

    // An edit makes the part dirty; undoing it makes it clean again.
    setParameter(0, QStringLiteral("3"));
    EXPECT_TRUE(form->hasDirtyData(TAggregatorEditor::kPart));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    setParameter(0, QStringLiteral("2"));
    EXPECT_FALSE(form->hasDirtyData(TAggregatorEditor::kPart));

    {
        // The scripted prompter expects these two messages in this order. The first save fails the
        // parameter check on "zwei", and the second is refused because the only source was
        // removed.
        PrompterScript prompts;
        prompts->expectMessage(QStringLiteral("Ergebnis-Aggregator anlegen"),
                               QStringLiteral("Parameter 1 hat ein ungültiges Format."));
        setParameter(0, QStringLiteral("zwei"));
        editor->saveChanges();
        prompts->expectMessage(QStringLiteral("Ergebnis-Aggregatordaten ändern"),
                               QStringLiteral("Mindestens eine Quelle muss erhalten bleiben"));
        setParameter(0, QStringLiteral("3"));
        editor->sources()->RemoveItem(0);
        editor->saveChanges();
    }
    // After waiting for pending requests the server still holds "2", which shows neither refused
    // save sent anything.
    waitIdle();
    EXPECT_EQ(stored(jump, best)->Parameters, std::vector<QString>{QStringLiteral("2")});

    editor->sources()->addItem(jump, true);
    editor->nameEdit()->setText(QStringLiteral("Drei beste"));
    // A never-stored certificate flag shows as checked, so unchecking it is a change and gets
    // written. The untouched analysis flag is not written.
    editor->certificateBox()->setChecked(false);
    editor->saveChanges();
    waitForTree(2);
    // The save reloads the tree and the editor reopens the same aggregator; this only happens
    // after the node count settles.
    ASSERT_TRUE(waitFor([&] { return editor->currentAggregatorId() == best; }));
    EXPECT_EQ(stored(jump, best)->Parameters, std::vector<QString>{QStringLiteral("3")});
    EXPECT_EQ(uiInfo(QStringLiteral("Label"), best), QStringLiteral("Drei beste"));
    // Only what changed is written: the analysis flag was never stored and is still not.
    const auto pairs = client->drs().getUiInfos({UiInfoKey{QString(), best}});
    const auto has = [&](const QString& key) {
        return std::any_of(pairs.begin(), pairs.end(),
                           [&](const UiInfoKeyValuePair& p) { return p.Key && p.Key->Key == key; });
    };
    EXPECT_FALSE(has(QStringLiteral("ResAgg_VisAnalysis")));
    EXPECT_TRUE(has(QStringLiteral("ResAgg_VisCertificate")));
    EXPECT_EQ(node(best)->getName(), QStringLiteral("Drei beste"));
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(AggregatorEditorTest, RemovingTakesAlongWhatDependsOnTheAggregatorAloneAfterAskingOnce) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    // The chain jump → best → points → more gives points and more a single input each. other hangs
    // off the discipline beside them, and with the discipline node the tree has 5 nodes.
    const int best = aggregator(kBest, {jump});
    const int points =
        aggregator(kLinearPoints, {best}, {QStringLiteral("0"), QStringLiteral("100")});
    const int more =
        aggregator(kLinearPoints, {points}, {QStringLiteral("0"), QStringLiteral("1")});
    const int other = aggregator(kBestSum, {jump}, {QStringLiteral("2")});
    open(jump, 5);

    // Declined: the red marks go, nothing is sent.
    editor->treeView()->clickNode(node(best));
    {
        // Removing best marks it and everything fed by it alone in red and asks once. Answering No
        // puts the type colour back and sends nothing.
        PrompterScript prompts;
        prompts->expect(QStringLiteral("Löschvorgang bestätigen"), Answer::No,
                        QStringLiteral("rot markierten Elemente"));
        editor->removeSelected();
    }
    EXPECT_EQ(node(best)->colour(), node(best)->typeColour());
    waitIdle();
    EXPECT_TRUE(stored(jump, best));

    {
        // With Yes, best, points and more go in one confirmation, leaving the discipline and
        // other: 2 nodes.
        PrompterScript prompts;
        prompts->expect(QStringLiteral("Löschvorgang bestätigen"), Answer::Yes,
                        QStringLiteral("rot markierten Elemente"));
        editor->removeSelected();
    }
    waitForTree(2);
    EXPECT_FALSE(stored(jump, best));
    EXPECT_FALSE(stored(jump, points));
    EXPECT_FALSE(stored(jump, more));
    EXPECT_TRUE(stored(jump, other));

    // A single aggregator is asked about as one element; the discipline's own node has no
    // removal.
    editor->treeView()->clickNode(node(jump));
    // The menu's enabled state follows the selection only after updateButtons. The first tree-menu
    // action is the removal, which the discipline's node disables.
    editor->updateButtons();
    EXPECT_FALSE(editor->treeMenu()->actions().front()->isEnabled());
    editor->treeView()->clickNode(node(other));
    {
        PrompterScript prompts;
        // Nothing depends on other alone, so it is asked about with the single-element wording
        // instead of the red-marks one.
        prompts->expect(QStringLiteral("Löschvorgang bestätigen"), Answer::Yes,
                        QStringLiteral("Markiertes Element Löschen?"));
        editor->removeSelected();
    }
    waitForTree(1);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(AggregatorEditorTest, TheSourceListRefusesTheAggregatorItselfAndAnythingFedByIt) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int run = discipline(QStringLiteral("50 m"));
    // best → points → sum forms one chain below jump, so from best both points and sum are
    // downstream.
    const int best = aggregator(kBest, {jump});
    const int points =
        aggregator(kLinearPoints, {best}, {QStringLiteral("0"), QStringLiteral("100")});
    const int sum = aggregator(kBestSum, {points}, {QStringLiteral("1")});
    open(jump, 4);
    openNode(best);

    {
        // Each refusal shows its own message: best is itself, and points and sum are computed from
        // it. Adding any of them would make best depend on itself, so every addItem returns false.
        PrompterScript prompts;
        prompts->expectMessage(QStringLiteral("Quelle hinzufügen"),
                               QStringLiteral("nicht seine eigene Quelle"));
        prompts->expectMessage(QStringLiteral("Quelle hinzufügen"),
                               QStringLiteral("aus diesem Ergebnis-Aggregator berechnet"));
        prompts->expectMessage(QStringLiteral("Quelle hinzufügen"),
                               QStringLiteral("aus diesem Ergebnis-Aggregator berechnet"));
        EXPECT_FALSE(editor->sources()->addItem(best, true));
        EXPECT_FALSE(editor->sources()->addItem(points, true));
        EXPECT_FALSE(editor->sources()->addItem(sum, true));
    }
    EXPECT_EQ(editor->sources()->ids(), std::vector<int>{jump});

    // Another discipline of the event is a fine input, named from the window's list; it
    // arrives as a box dragged from a tree and is an unsaved change.
    QMimeData mime;
    // The drag payload carries the id, the label and 0. dropNode reads it back and adds it as a
    // source.
    AggregatorDragData{run, QStringLiteral("Ergebnisse 50 m"), 0}.writeTo(mime);
    EXPECT_TRUE(editor->sources()->dropNode(mime));
    ASSERT_EQ(editor->sources()->getListCount(), 2);
    EXPECT_TRUE(form->hasDirtyData(TAggregatorEditor::kPart));
    // The "Extern (50 m)" text needs the event's discipline names, which the window loads. The
    // wait is for that list to hold both disciplines.
    ASSERT_TRUE(waitFor([&] { return form->disciplines().size() == 2; }));
    EXPECT_EQ(editor->sources()->getItem(0)->sourceText, QStringLiteral("Intern"));
    EXPECT_EQ(editor->sources()->getItem(1)->label, QStringLiteral("Ergebnisse 50 m"));
    EXPECT_EQ(editor->sources()->getItem(1)->sourceText, QStringLiteral("Extern (50 m)"));

    // Opening another node with the unsaved change asks first.
    {
        PrompterScript prompts;
        // Answering No to the unsaved-change question keeps best open. Yes lets the double-click
        // on sum go through.
        prompts->expect(TAggregatorEditor::kPart, Answer::No);
        editor->treeView()->doubleClickNode(node(sum));
        EXPECT_EQ(editor->currentAggregatorId(), best);
        prompts->expect(TAggregatorEditor::kPart, Answer::Yes);
        openNode(sum);
    }
    // The last aggregator may take the first one's discipline again.
    EXPECT_TRUE(editor->sources()->addItem(jump, true));
    // jump is upstream of sum, not fed by it, so it is accepted and appended after sum's existing
    // input, points.
    EXPECT_EQ(editor->sources()->ids(), (std::vector<int>{points, jump}));
}

TEST_F(AggregatorEditorTest, AnInputFromAnotherDisciplinesTreeIsNamedByTheServer) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int run = discipline(QStringLiteral("50 m"));
    const int jumpBest = aggregator(kBest, {jump});
    const int runBest = aggregator(kBest, {run});
    // ranks takes inputs from both disciplines, so from jump's tree it counts as fed from outside
    // (type 2).
    const int ranks = aggregator(kRankPoints, {jumpBest, runBest});
    open(jump, 3);
    EXPECT_EQ(node(jumpBest)->getType(), 1);
    EXPECT_EQ(node(ranks)->getType(), 2);  // fed from outside this discipline
    openNode(ranks);
    ASSERT_EQ(editor->sources()->getListCount(), 2);
    EXPECT_EQ(editor->sources()->getItem(0)->sourceText, QStringLiteral("Intern"));
    // The external source first shows a loading text until the server answers with its discipline.
    // Polling on that text keeps the checks from reading it too early.
    ASSERT_TRUE(waitFor([&] {
        return editor->sources()->getItem(1)->sourceText != QStringLiteral("Extern, lade...");
    }));
    const TSourceListItem* outside = editor->sources()->getItem(1);
    EXPECT_TRUE(outside->sourceText.contains(QStringLiteral("50 m")))
        << outside->sourceText.toStdString();
    EXPECT_EQ(outside->label, QStringLiteral("Bester Versuch"));  // no label: the template's name
    EXPECT_EQ(outside->disciplineId, run);
    EXPECT_EQ(outside->eventId, event);
    // The source view shows the label followed by the source's id in parentheses.
    EXPECT_EQ(editor->sourceView()->topLevelItem(1)->text(0),
              QStringLiteral("Bester Versuch (%1)").arg(runBest));
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(AggregatorEditorTest, ADisciplineWindowOpenedForAnAggregatorOpensItInItsTree) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    aggregator(kBest, {jump});
    const int sum = aggregator(kBestSum, {jump}, {QStringLiteral("#Versuche-1")});
    // Opening the window with an aggregator id selects and opens that node once the tree has
    // loaded. The first argument is passed as null.
    form->ShowDisciplinForm(nullptr, jump, sum);
    waitForTree(3);
    ASSERT_TRUE(waitFor([&] { return editor->currentAggregatorId() == sum; }));
    EXPECT_TRUE(node(sum)->selected());
    EXPECT_TRUE(node(sum)->opened());
    // The table keeps the stored expression; only the box shows it resolved: 3 attempts − 1 = 2,
    // written with two decimals.
    EXPECT_EQ(editor->parameterTable()->item(0, 1)->text(), QStringLiteral("#Versuche-1"));
    // Three attempts: the box shows the resolved value.
    EXPECT_TRUE(node(sum)->boxText().endsWith(
        QStringLiteral("Anzahl=2") + UserLocale::decimalSeparator() + QStringLiteral("00")))
        << node(sum)->boxText().toStdString();
}

TEST_F(AggregatorEditorTest, ShowingTheAnalysisOpensItOnTheOpenedAggregatorOrTheDiscipline) {
    // The analysis window is adopted under its role, and the editor's showAnalysis then opens this
    // instance, as the checks on it show.
    auto* analysis = adopt(roles::AnalyseForm, std::make_unique<TAnalyseForm>());
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int best = aggregator(kBest, {jump});
    open(jump, 2);
    // With no aggregator opened, the analysis takes the discipline itself as its provider.
    editor->showAnalysis();
    ASSERT_TRUE(waitFor([&] { return analysis->isVisible() && !analysis->loading(); }));
    EXPECT_EQ(analysis->disciplineId(), jump);
    EXPECT_EQ(analysis->providerId(), jump);
    openNode(best);
    editor->showAnalysis();
    // Also waiting on requests and loading keeps the checks from reading a half-loaded evaluation
    // box.
    ASSERT_TRUE(waitFor([&] {
        return TCommunicationThread::RunningRequests() == 0 && !analysis->loading() &&
               analysis->providerId() == best;
    }));
    EXPECT_EQ(analysis->evaluationBox()->currentData().toInt(), best);
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace plj::client
