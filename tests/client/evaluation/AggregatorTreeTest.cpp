// The aggregator tree without a server: layout, node types and colours, labels with their
// "$(" … ")" names, parameter texts, and what a removal or a new input may reach.
#include "client/evaluation/AggregatorParams.h"
#include "client/evaluation/AnalyseRows.h"
#include "client/evaluation/TAggregatorTree.h"
#include "core/UserLocale.h"

#include <gtest/gtest.h>

#include <map>

namespace plj::client {
namespace {

using namespace plj::ws;

// A node fed by its children; an id with a template gets an instance with those inputs.
AggregatorTreeNodeType node(int id, std::vector<AggregatorTreeNodeType> children = {},
                            int templateId = 0, std::vector<int> inputs = {},
                            std::vector<QString> parameters = {}) {
    // A template id of 0 makes a node without instance, which is how the discipline's own node is
    // built. The children list is OutputConnections, the nodes fed by this one.
    AggregatorTreeNodeType n;
    n.ID = id;
    if (templateId != 0) {
        ResultAggregatorInstanceType instance;
        instance.ID = id;
        instance.TemplateID = templateId;
        instance.ConnectedAggregators = std::move(inputs);
        instance.Parameters = std::move(parameters);
        n.AggregatorInfo = instance;
    }
    n.OutputConnections = std::move(children);
    return n;
}

// Each test builds its tree from these maps: templates 1, 2 and 4 with 0, 1 and 2 parameters,
// discipline 10 with 3 results per row, and the global Anzahl = 4.
class AggregatorTreeTest : public ::testing::Test {
protected:
    AggregatorTreeTest() {
        templates[1] = ResultAggregatorTemplateType{1, QStringLiteral("Bester Versuch"), {}, {}};
        templates[2] = ResultAggregatorTemplateType{
            2, QStringLiteral("Summe der besten Versuche"), {}, {{{}, QStringLiteral("Anzahl")}}};
        templates[4] =
            ResultAggregatorTemplateType{4,
                                         QStringLiteral("Punkte linear"),
                                         {},
                                         {{{}, QStringLiteral("A")}, {{}, QStringLiteral("B")}}};
        discipline.disciplineId = 10;
        discipline.fullName = QStringLiteral("Weitsprung");
        discipline.resultsPerRow = 3;
        globals[QStringLiteral("Anzahl")] = 4;
    }

    // Only discipline 10 is passed as this tree's discipline, so input ids such as 99 or 98 count
    // as another discipline. The template lookup gives null for unknown ids, and the global lookup
    // answers only for cup id 0.
    std::unique_ptr<TAggregatorTree> build(const getResultAggregatorTreeResponse& nodes) {
        return std::make_unique<TAggregatorTree>(
            discipline,
            [this](int id) -> const ResultAggregatorTemplateType* {
                const auto at = templates.find(id);
                return at != templates.end() ? &at->second : nullptr;
            },
            QList<int>{discipline.disciplineId}, nodes,
            [this](int cupId, const QString& name) -> std::optional<double> {
                const auto at = globals.find(name);
                if (cupId != 0 || at == globals.end())
                    return std::nullopt;
                return at->second;
            });
    }

    std::map<int, ResultAggregatorTemplateType> templates;
    std::map<QString, double> globals;
    TDisciplineInfo discipline;
};

// Leaves sit 150 apart at x 20 and 170, each box 140 × 40, and a level is 65 lower (5, 70, 135).
// The parent's left edge is the mean of its children's: (20 + 170) / 2 = 95.
TEST_F(AggregatorTreeTest, LeavesStandApartAndParentsAreCentredOverTheirChildren) {
    auto tree = build({node(10, {node(11, {}, 1, {10}), node(12, {}, 1, {10})})});
    ASSERT_EQ(tree->getAggregatorCount(), 3);
    EXPECT_EQ(tree->findAggregatorById(11)->box().topLeft(), QPoint(20, 70));
    EXPECT_EQ(tree->findAggregatorById(12)->box().topLeft(), QPoint(170, 70));
    EXPECT_EQ(tree->findAggregatorById(10)->box().topLeft(), QPoint(95, 5));
    EXPECT_EQ(tree->findAggregatorById(10)->box().size(), QSize(140, 40));
    ASSERT_EQ(tree->topLevel().size(), 1u);
    EXPECT_EQ(tree->topLevel().front()->id(), 10);
    // Children are made before the node that feeds them.
    EXPECT_EQ(tree->getAggregator(2)->id(), 10);

    // A third level: the sum of both sits under them, the discipline over the whole width.
    auto deeper =
        build({node(10, {node(11, {node(13, {}, 2, {11})}, 1, {10}), node(12, {}, 1, {10})})});
    // 13 is the only leaf under 11, so 11 stays at 20 and 13 sits straight below it at 70 + 65 =
    // 135.
    EXPECT_EQ(deeper->findAggregatorById(13)->box().topLeft(), QPoint(20, 135));
    EXPECT_EQ(deeper->findAggregatorById(11)->box().topLeft(), QPoint(20, 70));
}

// 13 names both 11 and 12 as inputs and appears under each. The tree still counts 4 nodes, links
// 13 into both children lists and gives it two parents.
TEST_F(AggregatorTreeTest, ANodeUnderTwoParentsIsDrawnOnceAndConnectedTwice) {
    const auto sum = node(13, {}, 2, {11, 12}, {QStringLiteral("2")});
    auto tree = build({node(10, {node(11, {sum}, 1, {10}), node(12, {sum}, 1, {10})})});
    ASSERT_EQ(tree->getAggregatorCount(), 4);
    TUiAggregator* shared = tree->findAggregatorById(13);
    EXPECT_EQ(tree->findAggregatorById(11)->children(), std::vector<TUiAggregator*>{shared});
    EXPECT_EQ(tree->findAggregatorById(12)->children(), std::vector<TUiAggregator*>{shared});
    EXPECT_EQ(shared->getParents().size(), 2u);
    // The second mention places nothing: 12 stands over an empty slot of its own.
    EXPECT_EQ(tree->findAggregatorById(12)->box().left(), 170);
}

// Type follows the inputs: 0 for the discipline, 1 when every input is in this tree, 2 when one
// comes from elsewhere (99), and 3 for an instance with a cup.
TEST_F(AggregatorTreeTest, TypesAndColoursFollowInputsAndTheAnalysisFlag) {
    auto withCup = node(14, {}, 1, {10});
    withCup.AggregatorInfo->Cup = CupType{};
    withCup.AggregatorInfo->Cup->CupID = 7;
    auto tree = build({node(10, {node(11, {node(13, {}, 2, {11}, {QStringLiteral("1")})}, 1, {10}),
                                 node(12, {}, 2, {10, 99}, {QStringLiteral("1")}), withCup})});
    const auto type = [&](int id) { return tree->findAggregatorById(id)->getType(); };
    EXPECT_EQ(type(10), 0);
    EXPECT_EQ(type(11), 1);
    EXPECT_EQ(type(13), 1);  // local through a local node
    EXPECT_EQ(type(12), 2);  // 99 is another discipline
    EXPECT_EQ(type(14), 3);
    EXPECT_EQ(tree->findAggregatorById(14)->cupId(), 7);

    TUiAggregator* local = tree->findAggregatorById(11);
    EXPECT_EQ(tree->findAggregatorById(10)->colour(), QColor(192, 192, 192));
    // Not shown in the analysis (or not known yet): 30 % towards white.
    EXPECT_EQ(local->colour(), QColor(233, 233, 99));
    // Setting the flag gives the full type colour (224, 224, 32), from which the pale value came:
    // 224 + 0.3 × 31 ≈ 233 and 32 + 0.3 × 223 ≈ 99.
    local->setVisAnalysis(true);
    EXPECT_EQ(local->colour(), QColor(224, 224, 32));
    tree->findAggregatorById(12)->setVisAnalysis(true);
    EXPECT_EQ(tree->findAggregatorById(12)->colour(), QColor(32, 224, 224));
    tree->findAggregatorById(14)->setVisAnalysis(false);
    EXPECT_EQ(tree->findAggregatorById(14)->colour(), QColor(166, 233, 166));
    // A removal mark replaces the colour with red until setTypeColors restores the type colour,
    // here the full one since the flag is still set.
    local->markForDelete();
    EXPECT_EQ(local->colour(), QColor(240, 48, 0));
    tree->setTypeColors();
    EXPECT_EQ(local->colour(), QColor(224, 224, 32));
}

TEST_F(AggregatorTreeTest, ParameterTextsResolveAsNumbersAttemptsAndGlobalNames) {
    // The 3 is the attempt count that #Versuche stands for, so "#Versuche-1" gives 2 and
    // "#Versuche+2" gives 5. Names, bare or in $( ), go to the global lookup.
    const auto value = [&](const QString& text) {
        return AggregatorParams::resolve(
            text, 3, [&](const QString& name) -> std::optional<double> {
                const auto at = globals.find(name);
                return at != globals.end() ? std::optional<double>(at->second) : std::nullopt;
            });
    };
    struct Case {
        QString text;
        std::optional<double> expected;
    };
    // Refused: a misspelled keyword, a non-number or nothing after the sign, an unknown name, a
    // comma as decimal mark, and the empty text.
    const std::vector<Case> cases = {
        {QStringLiteral("2.5"), 2.5},
        {QStringLiteral("-1"), -1},
        {QStringLiteral("#Versuche-1"), 2},
        {QStringLiteral("#Versuche+2"), 5},
        {QStringLiteral("#Versuch+1"), std::nullopt},
        {QStringLiteral("#Versuche+x"), std::nullopt},
        {QStringLiteral("#Versuche+"), std::nullopt},
        {QStringLiteral("Anzahl"), 4},
        {QStringLiteral("$(Anzahl)"), 4},
        {QStringLiteral("$(Fehlt)"), std::nullopt},
        {QStringLiteral("2,5"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(c.text), c.expected) << c.text.toStdString();

    // The save check keeps names and attempt expressions, writes numbers with ".".
    const auto isGlobal = [&](const QString& name) { return globals.count(name) > 0; };
    // normalise trims and rewrites numbers in their short form ("1.50" → "1.5"). It keeps attempt
    // expressions and known names as typed, and refuses names or texts the check does not know.
    EXPECT_EQ(AggregatorParams::normalise(QStringLiteral(" 1.50 "), isGlobal),
              QStringLiteral("1.5"));
    EXPECT_EQ(AggregatorParams::normalise(QStringLiteral("$(Anzahl)"), isGlobal),
              QStringLiteral("$(Anzahl)"));
    EXPECT_EQ(AggregatorParams::normalise(QStringLiteral("Anzahl"), isGlobal),
              QStringLiteral("Anzahl"));
    EXPECT_EQ(AggregatorParams::normalise(QStringLiteral("#Versuche-1"), isGlobal),
              QStringLiteral("#Versuche-1"));
    EXPECT_EQ(AggregatorParams::normalise(QStringLiteral("Fehlt"), isGlobal), std::nullopt);
    EXPECT_EQ(AggregatorParams::normalise(QStringLiteral("$(Fehlt)"), isGlobal), std::nullopt);
    EXPECT_EQ(AggregatorParams::normalise(QString(), isGlobal), std::nullopt);
}

TEST_F(AggregatorTreeTest, LabelsSubstituteParametersAndGlobalNames) {
    // Template 2 has one parameter and template 4 has two, but 13 gets only one value; that is the
    // mismatch checked at the end.
    auto tree = build({node(10, {node(11, {}, 2, {10}, {QStringLiteral("3")}),
                                 node(12, {}, 2, {10}, {QStringLiteral("2.5")}),
                                 node(13, {}, 4, {10}, {QStringLiteral("1")})})});
    TUiAggregator* three = tree->findAggregatorById(11);
    TUiAggregator* half = tree->findAggregatorById(12);
    EXPECT_EQ(three->getName(), QStringLiteral("Lade..."));
    struct Case {
        TUiAggregator* node;
        QString label;
        QString parsed;
    };
    // Values are written with the user's decimal separator.
    const QString sep = UserLocale::decimalSeparator();
    // $(n) takes parameter n and $(name) a global. A reference with no value becomes "?", and an
    // unclosed "$(" stays as text. The whole number 3 prints plain, while 2.5 prints with two
    // decimals.
    const std::vector<Case> cases = {
        {three, QStringLiteral("Summe $(1) von $(Anzahl"), QStringLiteral("Summe 3 von $(Anzahl")},
        {half, QStringLiteral("Beste $(1)"),
         QStringLiteral("Beste 2") + sep + QStringLiteral("50")},
        {three, QStringLiteral("$(Anzahl) aus $(2)"), QStringLiteral("4 aus ?")},
        {three, QStringLiteral("$(Unbekannt)$(1)"), QStringLiteral("?3")},
        {three, QStringLiteral("ohne Namen"), QStringLiteral("ohne Namen")},
    };
    for (const Case& c : cases) {
        c.node->setInfos(c.label);
        EXPECT_EQ(c.node->getParsedName(), c.parsed) << c.label.toStdString();
    }

    // The box: label, template, one line per parameter; a mismatch gives one error line.
    three->setInfos(QStringLiteral("Summe $(1)"));
    // The box joins the parsed label, the template name and one "name=value" line with line
    // breaks. The parameter value here carries two decimals, so 3 becomes 3<sep>00.
    EXPECT_EQ(three->boxText(), QStringLiteral("Summe 3\nSumme der besten Versuche\nAnzahl=3") +
                                    sep + QStringLiteral("00"));
    // Template 4 has two parameters and the instance one, so the parameter lines give way to a
    // single error line. The empty label leaves only the template name above it.
    TUiAggregator* mismatch = tree->findAggregatorById(13);
    mismatch->setInfos(QString());
    EXPECT_EQ(mismatch->boxText(),
              QStringLiteral("Punkte linear\nFehler beim Laden der Parameter. Template passt "
                             "nicht zur Instanz"));
    // The discipline's node is named from its full name and shows no template or parameter lines.
    TUiAggregator* own = tree->findAggregatorById(10);
    own->setInfos(QString());
    EXPECT_EQ(own->getDisplayName(), QStringLiteral("Ergebnisse Weitsprung"));
    EXPECT_EQ(own->boxText(), QStringLiteral("Ergebnisse Weitsprung"));
}

TEST_F(AggregatorTreeTest, StoredFlagsAndLabelsAreAppliedAndNeverStoredFlagsShow) {
    auto tree =
        build({node(10, {node(11, {}, 1, {10}), node(12, {}, 1, {10}), node(13, {}, 1, {10})})});
    const auto pair = [](const QString& key, int id, const QString& value) {
        return UiInfoKeyValuePair{UiInfoKey{key, id}, value};
    };
    // setLabelsToAggTree applies the pairs by node id and returns the node whose id is the last
    // argument, 12 here.
    TUiAggregator* current = tree->setLabelsToAggTree(
        {pair(QStringLiteral("Label"), 11, QStringLiteral("Weite")),
         pair(QStringLiteral("Label"), 12, QString()),
         pair(QStringLiteral("ResAgg_VisAnalysis"), 11, QStringLiteral("true")),
         pair(QStringLiteral("ResAgg_VisAnalysis"), 12, QString()),
         pair(QStringLiteral("ResAgg_VisCertificate"), 12, QStringLiteral("true")),
         pair(QStringLiteral("ResultsTopLevelConnection_1"), 10, QStringLiteral("Sprung")),
         pair(QStringLiteral("ResultsOutputConnections_1"), 11, QStringLiteral("Punkte")),
         pair(QStringLiteral("ResultsOutputConnections_2"), 11, QString())},
        12);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->id(), 12);
    const auto* weite = tree->findAggregatorById(11);
    EXPECT_EQ(weite->getName(), QStringLiteral("Weite"));
    // A flag stored as "true" is Yes and one stored empty is No. An aggregator with no entry at
    // all reads as Yes, while the discipline node stays Unknown.
    EXPECT_EQ(weite->visAnalysis(), TUiAggregator::Yes);
    EXPECT_EQ(current->visAnalysis(), TUiAggregator::No);  // stored as empty
    EXPECT_EQ(current->visCertificate(), TUiAggregator::Yes);
    EXPECT_EQ(tree->findAggregatorById(13)->visAnalysis(), TUiAggregator::Yes);  // never stored
    EXPECT_EQ(tree->findAggregatorById(10)->visAnalysis(), TUiAggregator::Unknown);
    // Connection labels are collected by their value. The empty ResultsOutputConnections_2 adds no
    // label, so 11 keeps one.
    EXPECT_EQ(tree->getResultConnections(QStringLiteral("Sprung")).size(), 1u);
    EXPECT_EQ(tree->getResultOutputConnections(QStringLiteral("Punkte")).front(), weite);
    EXPECT_EQ(weite->outputConnectionLabels.size(), 1);
}

TEST_F(AggregatorTreeTest, RemovalTakesSingleInputConsumersAndCyclesAreFoundDownstream) {
    // 11 feeds 13 (only input) and 14 (with 12); 13 feeds 15.
    auto tree = build({node(
        10,
        {node(11, {node(13, {node(15, {}, 1, {13})}, 1, {11}), node(14, {}, 2, {11, 12})}, 1, {10}),
         node(12, {node(14, {}, 2, {11, 12})}, 1, {10})})});
    std::vector<int> removed;
    // removalSet(11) holds 11, then 13 whose only input is 11, then 15 whose only input is 13. 14
    // also takes 12 and stays, and removing 14 takes nothing else.
    for (const TUiAggregator* n : tree->removalSet(tree->findAggregatorById(11)))
        removed.push_back(n->id());
    EXPECT_EQ(removed, (std::vector<int>{11, 13, 15}));
    removed.clear();
    for (const TUiAggregator* n : tree->removalSet(tree->findAggregatorById(14)))
        removed.push_back(n->id());
    EXPECT_EQ(removed, std::vector<int>{14});

    // downstreamIds counts the node itself and everything it feeds, whether or not that has other
    // inputs, so 14 is reached from both 11 and 12.
    EXPECT_EQ(tree->downstreamIds(11), (std::set<int>{11, 13, 14, 15}));
    EXPECT_EQ(tree->downstreamIds(12), (std::set<int>{12, 14}));
    EXPECT_EQ(tree->downstreamIds(15), std::set<int>{15});
}

TEST_F(AggregatorTreeTest, AnEvaluationExportClimbsToItsStartAndMarksWhatItFeeds) {
    // 11 is local; 12 also takes 99 of another discipline, so 12 and 13 form an external
    // evaluation. 15 is a cup node over the discipline; 16 takes a cup input from elsewhere.
    auto cup = [](AggregatorTreeNodeType n) {
        n.AggregatorInfo->Cup = CupType{};
        n.AggregatorInfo->Cup->CupID = 7;
        return n;
    };
    auto tree = build({node(
        10,
        {node(11, {node(12, {node(13, {}, 1, {12})}, 2, {11, 99}), node(14, {}, 1, {11})}, 1, {10}),
         cup(node(15, {cup(node(16, {}, 2, {15, 98}))}, 1, {10}))})});
    const auto ids = [](const std::vector<TUiAggregator*>& nodes) {
        std::set<int> out;
        for (const TUiAggregator* n : nodes)
            out.insert(n->id());
        return out;
    };
    // 12 takes 99 from elsewhere, so it starts the evaluation. 13 is fed by 12 alone and is marked
    // with it, whichever of the two is selected, while 14, fed from local 11, is not.
    for (int selected : {12, 13}) {
        const auto chosen = tree->evaluationExport(tree->findAggregatorById(selected));
        EXPECT_EQ(ids(chosen.starts), std::set<int>{12}) << selected;
        EXPECT_EQ(ids(chosen.marked), (std::set<int>{12, 13})) << selected;
    }
    // A cup node is climbed only through cup nodes whose inputs are all in this tree.
    const auto fromCup = tree->evaluationExport(tree->findAggregatorById(16));
    EXPECT_EQ(ids(fromCup.starts), std::set<int>{15});
    EXPECT_EQ(ids(fromCup.marked), std::set<int>{15});
    // Local nodes and the discipline's own results are no evaluation of their own.
    EXPECT_TRUE(tree->evaluationExport(tree->findAggregatorById(11)).marked.empty());
    EXPECT_TRUE(tree->evaluationExport(tree->findAggregatorById(10)).starts.empty());
}

TEST_F(AggregatorTreeTest, ParametersUsedByLocalNodesAreListedOnce) {
    // 11 and 13 are local and name Anzahl and Runden. 12 takes 99, so its Extern is left out. 14
    // is local, but its attempt expression is no name and its Anzahl is already listed.
    auto tree = build({node(
        10, {node(11, {node(13, {}, 2, {11}, {QStringLiteral("Runden")})}, 2, {10},
                  {QStringLiteral("Anzahl")}),
             node(12, {}, 4, {10, 99}, {QStringLiteral("Extern"), QStringLiteral("1")}),
             node(14, {}, 4, {10}, {QStringLiteral("#Versuche-1"), QStringLiteral("Anzahl")})})});
    EXPECT_EQ(tree->getLocalUsedParams(),
              (QStringList{QStringLiteral("Anzahl"), QStringLiteral("Runden")}));
}

TEST(AnalyseRowsTest, RowsHoldParticipantsWithResultsAndOneCellPerAttempt) {
    AthleteType anna;
    anna.AthleteID = 1;
    anna.Bib = {7, 12};
    anna.Name = AthleteNameType{QStringLiteral("Anna"), QStringLiteral("Berg")};
    anna.Team = TeamType{};
    anna.Team->Name = QStringLiteral("5a");
    // Ben is Anna's copy with another id, no bib and his own name, so only the results set him
    // apart.
    AthleteType ben = anna;
    ben.AthleteID = 2;
    ben.Bib = {};
    ben.Name = AthleteNameType{QStringLiteral("Ben"), QStringLiteral("Cord")};
    const auto result = [](int athlete, int attempt, double metres) {
        AssignedResultType r;
        r.Type_ = ResultValueType::Distance;
        r.DistanceInMeter = metres;
        r.AthleteId = athlete;
        r.Attempt = attempt;
        return r;
    };
    // Anna's two results come in reverse attempt order. Athlete 9 is in no list but has a result.
    const AssignedResultTypes results{result(1, 2, 3.5), result(1, 1, 3.25), result(9, 1, 2)};
    const auto rows = AnalyseRows::build(false, results, AnalyseRows::ofAthletes({anna, ben}),
                                         ResultFormat::Default, QString());
    // The attempt columns "1." and "2." come from the attempts found in the results.
    EXPECT_EQ(AnalyseRows::captions(false, AnalyseRows::resultColumns(results)),
              (QStringList{QStringLiteral("Startnr."), QStringLiteral("Vorname"),
                           QStringLiteral("Nachname"), QStringLiteral("%lcTeam%"),
                           QStringLiteral("1."), QStringLiteral("2.")}));
    ASSERT_EQ(rows.size(), 2u);  // Ben has no result; athlete 9 is not listed but shows
    // Several bibs are joined with a comma.
    EXPECT_EQ(rows[0].cells.mid(0, 4), (QStringList{QStringLiteral("7,12"), QStringLiteral("Anna"),
                                                    QStringLiteral("Berg"), QStringLiteral("5a")}));
    EXPECT_EQ(rows[0].cells.size(), 6);
    EXPECT_FALSE(rows[0].cells[4].isEmpty());
    EXPECT_NE(rows[0].cells[4], rows[0].cells[5]);
    // The unlisted athlete gets a row of his own under his id. He has only attempt 1, so his
    // second attempt cell is empty.
    EXPECT_EQ(rows[1].participantId, 9);
    EXPECT_TRUE(rows[1].cells[5].isEmpty());

    FinisherType finisher;
    finisher.Athlete = CupAthleteType{};
    finisher.Athlete->AthleteID = 5;
    finisher.Teams = {CupTeamType{1, QStringLiteral("5a"), {}, {}},
                      CupTeamType{2, QStringLiteral("TV Nord"), {}, {}}};
    // A finisher's teams are joined with a comma and a space.
    EXPECT_EQ(AnalyseRows::ofFinishers({finisher}).front().team, QStringLiteral("5a, TV Nord"));
}

}  // namespace
}  // namespace plj::client
