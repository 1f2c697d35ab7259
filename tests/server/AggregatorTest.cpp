// Result aggregators and global parameters of the real server: the catalogue, creating,
// connecting, changing and removing instances, their checks and trees.
#include <gtest/gtest.h>

#include "EventBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

class AggregatorTest : public ServerTestSuite<AggregatorTest> {
protected:
    // Each test gets a new TestClient on the server shared by the suite.
    void SetUp() override { client = std::make_unique<TestClient>(server->baseUrl()); }

    std::unique_ptr<TestClient> client;
};

// Collects node IDs in order, so a whole tree level compares as one vector.
std::vector<int> ids(const std::vector<AggregatorTreeNodeType>& nodes) {
    std::vector<int> out;
    for (const auto& n : nodes)
        out.push_back(n.ID);
    return out;
}

// Collects discipline IDs in list order, for the top-level source and warning lists.
std::vector<int> ids(const std::vector<DisciplinType>& list) {
    std::vector<int> out;
    for (const auto& d : list)
        out.push_back(d.DisciplinID);
    return out;
}

}  // namespace

TEST_F(AggregatorTest, TheCatalogueHasTheFixedTemplates) {
    // With no search text and no table filter the whole catalogue comes back, in ID order 1 to 12.
    const auto templates = client->drs().getResultAggregators(0, std::nullopt, std::nullopt);
    ASSERT_EQ(templates.size(), 12u);
    const std::vector<std::pair<int, QString>> expected{
        {1, QStringLiteral("Bester Versuch")},
        {2, QStringLiteral("Summe der besten Versuche")},
        {3, QStringLiteral("Platzierung")},
        {4, QStringLiteral("Punkte linear")},
        {5, QStringLiteral("Punkte Lauf")},
        {6, QStringLiteral("Punkte Sprung/Wurf")},
        {7, QStringLiteral("Mehrkampfsumme")},
        {8, QStringLiteral("Mannschaftswertung")},
        {9, QStringLiteral("Urkundenstufe nach Punkten")},
        {10, QStringLiteral("Urkundenstufe nach Anteil")},
        {11, QStringLiteral("Rangpunkte")},
        {12, QStringLiteral("Cup-Summe")}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(templates[i].ID, expected[i].first);
        EXPECT_EQ(templates[i].Name, expected[i].second);
    }
    QStringList runParameters;
    // templates[4] is ID 5, Punkte Lauf; each of its four parameters is of type double.
    for (const ParameterType& p : templates[4].ParameterTypes) {
        EXPECT_EQ(p.Type_, TypeEnumType::type_double);
        runParameters << p.Name;
    }
    EXPECT_EQ(runParameters, QStringList({"Strecke", "a", "c", "Zuschlag"}));
    // The lower-case search text still matches the two templates whose names contain Urkunden (IDs
    // 9 and 10).
    EXPECT_EQ(client->drs()
                  .getResultAggregators(0, StringSearchType{QStringLiteral("urkunden"), false},
                                        std::nullopt)
                  .size(),
              2u);
    // A filter for a team table (first field true) leaves out template 8, which takes no team
    // table.
    const auto forTeams =
        client->drs().getResultAggregators(0, std::nullopt, ResultTableType{true, 1, QString()});
    EXPECT_TRUE(std::none_of(forTeams.begin(), forTeams.end(), [](const auto& t) {
        return t.ID == 8;
    })) << "the team evaluation takes no team table";
}

TEST_F(AggregatorTest, AnEvaluationIsBuiltLikeATemplateDoesAndFormsATree) {
    EventBuilder e(*client, QStringLiteral("Dreikampf"));
    const int m10 = e.ageClass(QStringLiteral("M10")).AgeClassID;
    const DisciplinType sprint = e.discipline(QStringLiteral("50m"), m10, QStringLiteral("Time"));
    const DisciplinType jump =
        e.discipline(QStringLiteral("Weitsprung"), m10, QStringLiteral("Distance"));
    e.parameter(QStringLiteral("Lauf a"), 3.648);

    // Template 5 gets four parameters: a number, a $( ) reference to the global parameter made
    // above, a number, and one with spaces that is stored trimmed.
    const auto created = e.assign(5, {sprint.DisciplinID},
                                  {QStringLiteral("50"), QStringLiteral("$(Lauf a)"),
                                   QStringLiteral("0.0066"), QStringLiteral(" 0.24 ")});
    ASSERT_TRUE(created.CreatedResultAggregator);
    const ResultAggregatorInstanceType& run = *created.CreatedResultAggregator;
    EXPECT_FALSE(created.Warnings) << "one age class";
    EXPECT_EQ(run.TemplateID, 5);
    EXPECT_EQ(run.ConnectedAggregators, std::vector<int>{sprint.DisciplinID});
    EXPECT_EQ(run.Parameters.back(), QStringLiteral("0.24"));
    ASSERT_TRUE(run.ResultTableType);
    // Run points produce an athlete table with a points unit pattern.
    EXPECT_EQ(*run.ResultTableType, (ResultTableType{false, 1, QStringLiteral("$(.0) $P")}))
        << "points";

    const int throwPoints =
        e.aggregator(6, {jump.DisciplinID}, {QStringLiteral("1.0935"), QStringLiteral("0.00208")});
    const int sum = e.aggregator(7, {run.ID}, {QStringLiteral("2")});
    // The second identical connect is ignored, so the sum's inputs stay run.ID, throwPoints in
    // that order.
    client->cms().connectProviderToResultAggregator(sum, throwPoints);
    client->cms().connectProviderToResultAggregator(
        sum, throwPoints);  // already an input: nothing changes
    // Template 9 on the sum with four numbers, giving a chain sprint -> run -> sum -> level.
    const int level = e.aggregator(9, {sum},
                                   {QStringLiteral("1000"), QStringLiteral("800"),
                                    QStringLiteral("900"), QStringLiteral("700")});

    // The tree above the sprint: the discipline's own node, then what it feeds.
    const auto tree = client->drs().getResultAggregatorTree(sprint.DisciplinID, 0);
    // For one discipline the tree has a single root, the discipline itself, which has no
    // AggregatorInfo; its children are the aggregators it feeds.
    ASSERT_EQ(ids(tree), std::vector<int>{sprint.DisciplinID});
    EXPECT_FALSE(tree[0].AggregatorInfo);
    ASSERT_EQ(ids(tree[0].OutputConnections), std::vector<int>{run.ID});
    const auto& sumNode = tree[0].OutputConnections[0].OutputConnections;
    ASSERT_EQ(ids(sumNode), std::vector<int>{sum});
    EXPECT_EQ(sumNode[0].AggregatorInfo->ConnectedAggregators,
              (std::vector<int>{run.ID, throwPoints}));
    ASSERT_EQ(ids(sumNode[0].OutputConnections), std::vector<int>{level});
    EXPECT_EQ(sumNode[0].OutputConnections[0].AggregatorInfo->ResultTableType->ResultUnitPattern,
              QString())
        << "certificate levels are texts";

    // All trees of the event: one per discipline.
    EXPECT_EQ(ids(client->drs().getResultAggregatorTree(0, e.event())),
              (std::vector<int>{sprint.DisciplinID, jump.DisciplinID}));
    // Following level -> sum -> run and throwPoints leads down to both disciplines.
    EXPECT_EQ(ids(client->drs().getToplevelSourceDisciplines(level)),
              (std::vector<int>{sprint.DisciplinID, jump.DisciplinID}));
    EXPECT_EQ(ids(client->drs().getToplevelSourceDisciplines(jump.DisciplinID)),
              std::vector<int>{jump.DisciplinID});

    EXPECT_EQ(client->drs().getResultAggregatorInfo(sum).ResultAggregator->Name,
              QStringLiteral("Mehrkampfsumme"));
    // A discipline ID is not an aggregator (21); an ID that exists nowhere gives 22.
    EXPECT_EQ(faultId([&] { client->drs().getResultAggregatorInfo(jump.DisciplinID); }), 21);
    EXPECT_EQ(faultId([&] { client->drs().getResultAggregatorInfo(987654); }), 22);
    EXPECT_EQ(faultId([&] { client->drs().getToplevelSourceDisciplines(987654); }), 22);

    // A change of parameters and inputs.
    ResultAggregatorInstanceInfoType changed{7, {throwPoints}, {QStringLiteral("1")}};
    client->cms().modifyAssignedResultAggregator(sum, changed);
    EXPECT_EQ(ids(client->drs().getToplevelSourceDisciplines(level)),
              std::vector<int>{jump.DisciplinID});
    EXPECT_TRUE(client->drs()
                    .getResultAggregatorTree(sprint.DisciplinID, 0)[0]
                    .OutputConnections[0]
                    .OutputConnections.empty());
}

TEST_F(AggregatorTest, ParametersMustBeNumbersAttemptExpressionsOrKnownGlobalParameters) {
    EventBuilder e(*client, QStringLiteral("Parameterprüfung"));
    const DisciplinType d = e.discipline(QStringLiteral("Ballwurf"), 0, QStringLiteral("Distance"));
    e.parameter(QStringLiteral("Faktor"), 2);
    struct Case {
        std::vector<QString> parameters;
        int fault;
        std::vector<QString> faultParameters;
    };
    // -1 means accepted; 57 carries the template name, the 1-based parameter position and the
    // unknown name; 214 does the same for text that is neither a number, a known parameter nor a
    // valid attempt expression.
    const Case cases[] = {
        {{QStringLiteral("10"), QStringLiteral("Faktor")}, -1, {}},
        {{QStringLiteral("-1.5e2"), QStringLiteral("$(Faktor)")}, -1, {}},
        {{QStringLiteral("#Versuche-1"), QStringLiteral("#Versuche+2")}, -1, {}},
        {{QStringLiteral("10"), QStringLiteral("Unbekannt")},
         57,
         {"Punkte linear", "2", "Unbekannt"}},
        {{QStringLiteral("$(Neu A)"), QStringLiteral("1")}, 57, {"Punkte linear", "1", "Neu A"}},
        {{QStringLiteral("1,5"), QStringLiteral("1")}, 214, {"Punkte linear", "1", "1,5"}},
        {{QStringLiteral("10"), QStringLiteral("#Versuche*2")},
         214,
         {"Punkte linear", "2", "#Versuche*2"}},
        {{QStringLiteral("10"), QStringLiteral("#Versuch+1")},
         57,
         {"Punkte linear", "2", "#Versuch+1"}},
        {{QStringLiteral("$(Faktor"), QStringLiteral("1")},
         214,
         {"Punkte linear", "1", "$(Faktor"}},
        {{QStringLiteral(""), QStringLiteral("1")}, 214, {"Punkte linear", "1", ""}},
        {{QStringLiteral("1")}, 215, {"Punkte linear", "2", "1"}},
    };
    for (const Case& k : cases) {
        const CallFault f = faultOf([&] { e.assign(4, {d.DisciplinID}, k.parameters); });
        EXPECT_EQ(f.id, k.fault) << k.parameters.front().toStdString();
        if (k.fault > 0) {
            EXPECT_EQ(f.parameters, k.faultParameters) << k.parameters.front().toStdString();
        }
    }

    // The client's reaction to 57: create the parameter, then the same call succeeds.
    e.parameter(QStringLiteral("Neu A"), 7);
    EXPECT_EQ(faultId([&] {
                  e.assign(4, {d.DisciplinID}, {QStringLiteral("$(Neu A)"), QStringLiteral("1")});
              }),
              -1);
    // The three accepted cases plus the retry make four aggregators; a refused call adds none.
    const int before =
        int(client->drs().getResultAggregatorTree(d.DisciplinID, 0)[0].OutputConnections.size());
    EXPECT_EQ(before, 4) << "only the accepted calls created aggregators";
}

TEST_F(AggregatorTest, InputsOfTheWrongShapeAreRefusedWith143) {
    EventBuilder e(*client, QStringLiteral("Eingabeformen"));
    const DisciplinType run = e.discipline(QStringLiteral("Lauf"), 0, QStringLiteral("Time"));
    const DisciplinType jump =
        e.discipline(QStringLiteral("Sprung"), 0, QStringLiteral("Distance"));
    // The extra arguments make this the team discipline, the case template 8 must refuse.
    const DisciplinType relay = e.discipline(QStringLiteral("Staffel"), 0, QStringLiteral("Time"),
                                             QStringLiteral("Default"), true, 1);
    // A discipline with no result type gives nothing to contradict, so jump points accept it.
    const DisciplinType unknown = e.discipline(QStringLiteral("Ohne Ergebnistyp"));
    const int best = e.aggregator(1, {jump.DisciplinID});
    const std::vector<QString> two{QStringLiteral("1"), QStringLiteral("2")};
    const std::vector<QString> four{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4")};

    struct Case {
        const char* what;
        int templateId;
        std::vector<int> inputs;
        std::vector<QString> parameters;
        int fault;
    };
    // Each 143 refusal carries one fault parameter, the template name, as the check below shows
    // for Punkte Lauf.
    const Case cases[] = {
        {"run points from a distance", 5, {jump.DisciplinID}, four, 143},
        {"run points from a time", 5, {run.DisciplinID}, four, -1},
        {"jump points from a time", 6, {run.DisciplinID}, two, 143},
        {"jump points without a stored result type", 6, {unknown.DisciplinID}, two, -1},
        {"team evaluation of a team table", 8, {relay.DisciplinID}, two, 143},
        {"two tables for a one-table template", 1, {run.DisciplinID, jump.DisciplinID}, {}, 143},
        {"several-table sum of a time", 7, {run.DisciplinID}, {QStringLiteral("1")}, 143},
        {"rank points of athletes and teams", 11, {run.DisciplinID, relay.DisciplinID}, {}, 143},
        {"rank points of two athlete tables", 11, {run.DisciplinID, best}, {}, -1},
        {"levels of a text",
         10,
         {e.aggregator(9, {e.aggregator(4, {jump.DisciplinID}, two)}, four)},
         two,
         143},
    };
    for (const Case& k : cases) {
        const CallFault f = faultOf([&] { e.assign(k.templateId, k.inputs, k.parameters); });
        EXPECT_EQ(f.id, k.fault) << k.what;
        if (k.fault == 143) {
            EXPECT_EQ(f.parameters.size(), 1u) << k.what;
        }
    }
    EXPECT_EQ(faultOf([&] { e.assign(5, {jump.DisciplinID}, four); }).parameters,
              std::vector<QString>{QStringLiteral("Punkte Lauf")});
    EXPECT_EQ(
        faultId([&] { client->cms().connectProviderToResultAggregator(best, run.DisciplinID); }),
        143);
    // An unknown template ID is refused with 225.
    EXPECT_EQ(faultId([&] { e.assign(99, {run.DisciplinID}); }), 225);

    // A change of a points aggregator into a ranking would starve the sum it feeds: refused,
    // and the aggregator stays as it was.
    const int points = e.aggregator(4, {jump.DisciplinID}, two);
    const int sum = e.aggregator(7, {points}, {QStringLiteral("1")});
    // Template 3 gives a placement, which the sum fed by points cannot take; the fault names the
    // sum's template, and both aggregators keep their templates.
    ResultAggregatorInstanceInfoType toRank{3, {jump.DisciplinID}, {QStringLiteral("0")}};
    const CallFault f =
        faultOf([&] { client->cms().modifyAssignedResultAggregator(points, toRank); });
    EXPECT_EQ(f.id, 143);
    EXPECT_EQ(f.parameters, std::vector<QString>{QStringLiteral("Mehrkampfsumme")});
    EXPECT_EQ(client->drs().getResultAggregatorInfo(points).ResultAggregator->ID, 4);
    EXPECT_EQ(client->drs().getResultAggregatorInfo(sum).ResultAggregator->ID, 7);
}

TEST_F(AggregatorTest, AnAggregatorCannotFeedItselfNorTakeForeignOrNoInputs) {
    EventBuilder e(*client, QStringLiteral("Kreise"));
    EventBuilder other(*client, QStringLiteral("Kreise anderswo"));
    const DisciplinType d = e.pointsDiscipline(QStringLiteral("Punkte"));
    const DisciplinType foreign = other.pointsDiscipline(QStringLiteral("Fremd"));
    const int a = e.aggregator(7, {d.DisciplinID}, {QStringLiteral("1")});
    const int b = e.aggregator(7, {a}, {QStringLiteral("1")});
    // A chain d -> a -> b -> c, so connecting c into a would close a loop.
    const int c = e.aggregator(7, {b}, {QStringLiteral("1")});

    EXPECT_EQ(faultId([&] { client->cms().connectProviderToResultAggregator(a, a); }), 216)
        << "its own input";
    const CallFault f = faultOf([&] { client->cms().connectProviderToResultAggregator(a, c); });
    EXPECT_EQ(f.id, 216) << "its own output";
    // The loop fault names the provider first, then the aggregator it was to feed.
    EXPECT_EQ(f.parameters, (std::vector<QString>{QString::number(c), QString::number(a)}));
    ResultAggregatorInstanceInfoType loop{7, {d.DisciplinID, b}, {QStringLiteral("1")}};
    EXPECT_EQ(faultId([&] { client->cms().modifyAssignedResultAggregator(a, loop); }), 216);
    // A discipline of another event cannot be an input (217).
    EXPECT_EQ(
        faultId([&] { client->cms().connectProviderToResultAggregator(a, foreign.DisciplinID); }),
        217);
    EXPECT_EQ(faultId([&] { e.assign(7, {}, {QStringLiteral("1")}); }), 218);
    // Assigning with an unknown input gives 13, while an unknown aggregator in connect gives 22.
    EXPECT_EQ(faultId([&] { e.assign(7, {987654}, {QStringLiteral("1")}); }), 13);
    EXPECT_EQ(
        faultId([&] { client->cms().connectProviderToResultAggregator(987654, d.DisciplinID); }),
        22);
    ResultAggregatorInstanceInfoType none{7, {}, {QStringLiteral("1")}};
    EXPECT_EQ(faultId([&] { client->cms().modifyAssignedResultAggregator(a, none); }), 218);

    // The first output of d is a; its inputs still hold only d after all the refused changes.
    EXPECT_EQ(client->drs()
                  .getResultAggregatorTree(d.DisciplinID, 0)[0]
                  .OutputConnections[0]
                  .AggregatorInfo->ConnectedAggregators,
              std::vector<int>{d.DisciplinID})
        << "the refused changes left the inputs alone";
}

TEST_F(AggregatorTest, CombiningAgeClassesWarnsOnceWithoutUndoingAnything) {
    EventBuilder e(*client, QStringLiteral("Gemischt"));
    const AgeClassType m10 = e.ageClass(QStringLiteral("M10"));
    const AgeClassType w10 = e.ageClass(QStringLiteral("W10"));
    const DisciplinType m = e.pointsDiscipline(QStringLiteral("Punkte M"), m10.AgeClassID);
    const DisciplinType w = e.pointsDiscipline(QStringLiteral("Punkte W"), w10.AgeClassID);
    const DisciplinType w2 = e.pointsDiscipline(QStringLiteral("Punkte W2"), w10.AgeClassID);

    // Template 11 over M10 and W10 disciplines is created and carries a mixed age classes warning
    // with one entry per age class, M10 first.
    const auto mixed = e.assign(11, {m.DisciplinID, w.DisciplinID});
    ASSERT_TRUE(mixed.CreatedResultAggregator) << "created despite the warning";
    ASSERT_TRUE(mixed.Warnings && mixed.Warnings->MixedAgeClassesWarning);
    const auto& entries = mixed.Warnings->MixedAgeClassesWarning->MixedDisciplines;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].AgeClass->Name, QStringLiteral("M10"));
    EXPECT_EQ(ids(entries[1].Disciplines), std::vector<int>{w.DisciplinID});
    // Full names put the age class before the discipline name.
    EXPECT_EQ(entries[1].Disciplines[0].FullName, QStringLiteral("W10 Punkte W"));

    const int sum = e.aggregator(7, {w.DisciplinID}, {QStringLiteral("1")});
    // Adding another W10 discipline keeps the sum to one age class, so there is no warning; adding
    // the M10 one mixes it.
    EXPECT_FALSE(client->cms().connectProviderToResultAggregator(sum, w2.DisciplinID).Warnings);
    EXPECT_TRUE(client->cms().connectProviderToResultAggregator(sum, m.DisciplinID).Warnings)
        << "now mixed";
    ResultAggregatorInstanceInfoType same{
        7, {m.DisciplinID, w.DisciplinID, w2.DisciplinID}, {QStringLiteral("2")}};
    // The set is already mixed before this change, so no new warning is raised.
    EXPECT_FALSE(client->cms().modifyAssignedResultAggregator(sum, same).Warnings)
        << "mixed before already";
}

TEST_F(AggregatorTest, RemovingAnAggregatorAsksBeforeTakingItsOnlyConsumersAlong) {
    EventBuilder e(*client, QStringLiteral("Entfernen"));
    const DisciplinType d = e.pointsDiscipline(QStringLiteral("Punkte"));
    const int a = e.aggregator(1, {d.DisciplinID});
    const int b = e.aggregator(1, {d.DisciplinID});
    // The sum takes both a and b, while onlyFromA depends on a alone and below on onlyFromA alone.
    const int sum = e.aggregator(7, {a, b}, {QStringLiteral("2")});
    const int onlyFromA = e.aggregator(1, {a});
    const int below = e.aggregator(1, {onlyFromA});

    // Without cascading, removing a is refused with a and onlyFromA, its one consumer left without
    // inputs; the sum keeps b and below is one step further, so neither is listed.
    EXPECT_EQ(faultOf([&] { client->cms().removeResultAggregator(a, false); }).parameters,
              (std::vector<QString>{QString::number(a), QString::number(onlyFromA)}));
    // A discipline cannot be removed as an aggregator.
    EXPECT_EQ(faultId([&] { client->cms().removeResultAggregator(d.DisciplinID, false); }), 22);
    // The client's order: from the deepest consumer up.
    client->cms().removeResultAggregator(below, false);
    client->cms().removeResultAggregator(onlyFromA, false);
    client->cms().removeResultAggregator(a, false);
    // With a gone the sum still traces back to d, through b.
    EXPECT_EQ(client->drs().getToplevelSourceDisciplines(sum).size(), 1u);
    // d's first output is now b, and b's is the sum, whose inputs are down to b.
    EXPECT_EQ(client->drs()
                  .getResultAggregatorTree(d.DisciplinID, 0)[0]
                  .OutputConnections[0]
                  .OutputConnections[0]
                  .AggregatorInfo->ConnectedAggregators,
              std::vector<int>{b})
        << "the sum keeps its other input";

    const int c = e.aggregator(1, {sum});
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Wertung"), c, false);
    // With cascading, removing b also removes the sum (b was its last input) and c (fed only by
    // the sum), along with c's UI info.
    client->cms().removeResultAggregator(b, true);
    for (int gone : {b, sum, c})
        EXPECT_EQ(faultId([&] { client->drs().getResultAggregatorInfo(gone); }), 22) << gone;
    EXPECT_EQ(client->drs().getUiInfo(QStringLiteral("Label"), c).Value, QString());
}

TEST_F(AggregatorTest, GlobalParametersAreSetListedAndGuardedWhileInUse) {
    EventBuilder e(*client, QStringLiteral("Parameter"));
    const DisciplinType d = e.discipline(QStringLiteral("Wurf"), 0, QStringLiteral("Distance"));
    // Names are stored trimmed, so " Wurf a " becomes Wurf a, and setting it again overwrites its
    // value.
    client->cms().setGlobalParameter(
        e.event(), {{QStringLiteral(" Wurf a "), 1.0935}, {QStringLiteral("Wurf c"), 0.00208}});
    e.parameter(QStringLiteral("Wurf a"), 1.1);  // overwrites
    const auto list = client->drs().getGlobalParameters(e.event());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Key, QStringLiteral("Wurf a"));
    EXPECT_DOUBLE_EQ(list[0].Value, 1.1);
    EXPECT_FALSE(list[0].IsReadOnly);
    EXPECT_FALSE(list[0].Cup);

    // Each list holds a valid name and a bad one: numbers, a blank, #Versuche forms and text with
    // $( or a parenthesis are refused with 213, and nothing of the list is stored.
    for (const char* bad :
         {"12", "1.5", "1,5", " ", "#Versuche+1", "#Versuche", "$(a)", "Wert)", "a$(b"}) {
        EXPECT_EQ(faultId([&] {
                      client->cms().setGlobalParameter(
                          e.event(), {{QStringLiteral("Gut"), 1}, {QString::fromUtf8(bad), 1}});
                  }),
                  213)
            << bad;
    }
    EXPECT_EQ(client->drs().getGlobalParameters(e.event()).size(), 2u)
        << "a refused list stores nothing";

    // The aggregator uses Wurf a through $( ) and Wurf c as a bare name; both count as in use.
    const int points =
        e.aggregator(6, {d.DisciplinID}, {QStringLiteral("$(Wurf a)"), QStringLiteral("Wurf c")});
    for (const char* used : {"Wurf a", "Wurf c"}) {
        const CallFault f = faultOf([&] {
            client->cms().removeGlobalParameter(e.event(), QString::fromUtf8(used), false);
        });
        EXPECT_EQ(f.id, 180) << used;
        EXPECT_EQ(f.parameters, std::vector<QString>{QString::fromUtf8(used)});
    }
    // A forced removal deletes the parameter, but the aggregator's text still names it.
    client->cms().removeGlobalParameter(e.event(), QStringLiteral("Wurf c"), true);
    ASSERT_EQ(client->drs().getGlobalParameters(e.event()).size(), 1u);
    EXPECT_EQ(client->drs()
                  .getResultAggregatorTree(d.DisciplinID, 0)[0]
                  .OutputConnections[0]
                  .AggregatorInfo->Parameters[1],
              QStringLiteral("Wurf c"))
        << "the aggregator keeps its reference";
    // Removing a parameter that no longer exists gives 224.
    EXPECT_EQ(faultId([&] {
                  client->cms().removeGlobalParameter(e.event(), QStringLiteral("Wurf c"), false);
              }),
              224);
    client->cms().removeResultAggregator(points, false);
    // Once no aggregator uses it, Wurf a can be removed without force.
    client->cms().removeGlobalParameter(e.event(), QStringLiteral("Wurf a"), false);
    EXPECT_TRUE(client->drs().getGlobalParameters(e.event()).empty());
    // An unknown event gives 203.
    EXPECT_EQ(faultId([&] { client->drs().getGlobalParameters(987654); }), 203);
}
