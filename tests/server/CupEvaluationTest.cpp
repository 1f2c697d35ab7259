// Cup evaluations on the real server: "Cup-Summe" over the evaluations of a cup's events per
// cup athlete and cup team, the cup's parameters in its evaluations, what promoting, demoting
// and removing events does to them, and the compilations of a cup.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>

#include "EventBuilder.h"
#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class CupEvaluationTest : public ServerTestSuite<CupEvaluationTest> {};

// One event of the cup: one class with one team, a points discipline and its athletes.
struct CupDay {
    CupDay(TestClient& c, const QString& name) : e(c, name), p(e) {
        const int ac = e.ageClass(QStringLiteral("Klasse 5")).AgeClassID;
        team = p.team(QStringLiteral("5a"), ac).TeamID;
        points = e.pointsDiscipline(QStringLiteral("Dreikampf"), ac).DisciplinID;
    }
    int athlete(const QString& given, const QString& sur) {
        const int id = p.athlete(given, sur, {}, team, GenderType::FEMALE).AthleteID;
        p.modify(id, ParticipantBuilder::info(given, sur, {}, GenderType::FEMALE, 2014), 0);
        ids[given] = id;
        return id;
    }
    EventBuilder e;
    ParticipantBuilder p;
    int team = 0;
    int points = 0;
    std::map<QString, int> ids;
};

// A computed table as participant -> value (attempt 1, one row each).
std::map<int, double> values(TestClient& c, int provider) {
    std::map<int, double> out;
    for (const AssignedResultType& r : c.drs().getResultTable(provider).Results) {
        const int who = r.TeamId.empty() ? r.AthleteId : r.TeamId.front();
        EXPECT_EQ(r.Attempt, 1);
        EXPECT_FALSE(out.contains(who)) << "one row per participant";
        out[who] = r.Type_ == ResultValueType::Rank ? r.Rank : r.DistanceInMeter;
    }
    return out;
}

// Cup athlete id by given name.
std::map<QString, int> cupAthletes(TestClient& c, int cup) {
    std::map<QString, int> out;
    const auto answer = c.crs().getCupAthletes(cup, 0, 0);
    for (const auto* list : {&answer.CompletedCupAthletes, &answer.PendingCupAthletes}) {
        for (const CupAthleteType& a : *list)
            out[a.Name->givenName] = a.AthleteID;
    }
    return out;
}

ResultAggregatorInstanceInfoType instance(int templateId, std::vector<int> inputs,
                                          std::vector<QString> parameters) {
    return ResultAggregatorInstanceInfoType{templateId, std::move(inputs), std::move(parameters)};
}

// Event names must differ between the tests of the suite's one server.
QString testName() {
    return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Three events of one cup with six girls; the cup sum of the best two events is promoted from
// the first event and takes the second event's discipline and the third event's evaluation.
struct ThreeEventCup {
    explicit ThreeEventCup(TestClient& client)
        : c(client),
          d1(c, testName() + QStringLiteral(" 1")),
          d2(c, testName() + QStringLiteral(" 2")),
          d3(c, testName() + QStringLiteral(" 3")) {
        // Points per event; "-" means the girl did not take part.
        //          1     2     3    best two
        // Anna   500   600   550    1150
        // Bine   700     -     -     700 (one event only)
        // Cleo   400   450   500     950
        // Dana   520   430     -     950 (tied with Cleo)
        // Elif   300   350   650    1000
        // Fenja    -   800   100     900
        struct Row {
            const char* name;
            std::array<std::optional<double>, 3> points;
        };
        const std::optional<double> none;
        const Row table[]{{"Anna", {500, 600, 550}}, {"Bine", {700, none, none}},
                          {"Cleo", {400, 450, 500}}, {"Dana", {520, 430, none}},
                          {"Elif", {300, 350, 650}}, {"Fenja", {none, 800, 100}}};
        const std::array<CupDay*, 3> days{&d1, &d2, &d3};
        for (const Row& row : table) {
            for (std::size_t i = 0; i < days.size(); ++i) {
                if (!row.points[i])
                    continue;
                CupDay& day = *days[i];
                const int athlete =
                    day.athlete(QString::fromUtf8(row.name), QStringLiteral("Sommer"));
                day.p.byAthlete(day.points, athlete, *row.points[i], 1);
            }
        }
        cup = c.css().createCup(CupInfoDataType{testName(), 2, 2}).CupID;
        c.css().assignCompetitions(cup, {d1.e.event(), d2.e.event(), d3.e.event()});
        best3 = d3.e.aggregator(1, {d3.points});
        sum = d1.e.aggregator(12, {d1.points}, {QStringLiteral("2")});
        c.css().promoteToCupAggregator(sum, cup, false);
        for (int source : {d2.points, best3}) {
            warned = warned ||
                     c.cms().connectProviderToResultAggregator(sum, source).Warnings.has_value();
        }
        ids = cupAthletes(c, cup);
    }
    int id(const char* name) { return ids.at(QString::fromUtf8(name)); }

    TestClient& c;
    CupDay d1, d2, d3;
    int cup = 0;
    int best3 = 0;
    int sum = 0;
    bool warned = false;  // a mixed-age-class warning while connecting
    std::map<QString, int> ids;
};

}  // namespace

TEST_F(CupEvaluationTest, TheCupSumOfTheBestTwoEventsMatchesTheHandComputedTable) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    ASSERT_EQ(x.ids.size(), 6u) << "each girl is one cup athlete across the events";
    // The events' "Klasse 5" are one cup age class: no mixed-age-class warning.
    EXPECT_FALSE(x.warned);

    const getResultTableResponse table = c.drs().getResultTable(x.sum);
    // Points of the events' points disciplines, one value per cup athlete.
    EXPECT_FALSE(table.ResultTableType->Team);
    EXPECT_EQ(table.ResultTableType->ResultsPerRow, 1);
    const std::map<int, double> expectedSums{{x.id("Anna"), 1150}, {x.id("Bine"), 700},
                                             {x.id("Cleo"), 950},  {x.id("Dana"), 950},
                                             {x.id("Elif"), 1000}, {x.id("Fenja"), 900}};
    EXPECT_EQ(values(c, x.sum), expectedSums);

    // The ranking of the cup: a placing evaluation of the cup over the sum (built in the event,
    // promoted, then given the cup sum as its one input).
    const int place = x.d1.e.aggregator(3, {x.d1.points}, {QStringLiteral("0")});
    c.css().promoteToCupAggregator(place, x.cup, false);
    c.cms().modifyAssignedResultAggregator(place, instance(3, {x.sum}, {QStringLiteral("0")}));
    const std::map<int, double> expectedPlaces{{x.id("Anna"), 1},  {x.id("Elif"), 2},
                                               {x.id("Cleo"), 3},  {x.id("Dana"), 3},
                                               {x.id("Fenja"), 5}, {x.id("Bine"), 6}};
    EXPECT_EQ(values(c, place), expectedPlaces);

    // Computed from current data: Bine's second event moves her up.
    x.d2.p.byAthlete(x.d2.points, x.d2.athlete(QStringLiteral("Bine"), QStringLiteral("Sommer")),
                     500, 1);
    c.css().assignCompItemToCupMaster(CupItemType::Athlete, {x.d2.ids.at(QStringLiteral("Bine"))},
                                      x.id("Bine"));
    EXPECT_EQ(values(c, x.sum).at(x.id("Bine")), 1200);
    EXPECT_EQ(values(c, place).at(x.id("Bine")), 1);

    // Another class is another cup age class: connecting it warns.
    const int k6 = x.d2.e.ageClass(QStringLiteral("Klasse 6")).AgeClassID;
    const int other = x.d2.e.pointsDiscipline(QStringLiteral("Dreikampf 6"), k6).DisciplinID;
    const int mixed = x.d1.e.aggregator(12, {x.d1.points}, {QStringLiteral("2")});
    c.css().promoteToCupAggregator(mixed, x.cup, false);
    EXPECT_TRUE(c.cms().connectProviderToResultAggregator(mixed, other).Warnings.has_value());
}

TEST_F(CupEvaluationTest, TheNumberOfEventsCountedCoversNoneAllAndMoreThanTheCupHas) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    const std::map<int, double> all{{x.id("Anna"), 1650}, {x.id("Bine"), 700},
                                    {x.id("Cleo"), 1350}, {x.id("Dana"), 950},
                                    {x.id("Elif"), 1300}, {x.id("Fenja"), 900}};
    const std::map<int, double> best{{x.id("Anna"), 600}, {x.id("Bine"), 700},
                                     {x.id("Cleo"), 500}, {x.id("Dana"), 520},
                                     {x.id("Elif"), 650}, {x.id("Fenja"), 800}};
    // Below 1 counts every event, like the other "Anzahl" parameters; more than the cup has
    // counts what there is.
    const std::vector<std::pair<QString, std::map<int, double>>> cases{
        {"0", all}, {"3", all}, {"7", all}, {"1", best}};
    for (const auto& [n, expected] : cases) {
        c.cms().modifyAssignedResultAggregator(
            x.sum, instance(12, {x.d1.points, x.d2.points, x.best3}, {n}));
        EXPECT_EQ(values(c, x.sum), expected) << "Anzahl " << n.toStdString();
    }
}

TEST_F(CupEvaluationTest, CupTeamsAreScoredByTheTeamsMergedIntoThem) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    // Each event's team score of its two best girls; the three "5a" teams are one cup team.
    std::vector<int> teamScores;
    for (CupDay* d : {&x.d1, &x.d2, &x.d3})
        teamScores.push_back(d->e.aggregator(8, {d->points}, {QStringLiteral("2"), "1"}));
    const int teamSum = x.d1.e.aggregator(12, {teamScores[0]}, {QStringLiteral("0")});
    c.css().promoteToCupAggregator(teamSum, x.cup, false);
    c.cms().connectProviderToResultAggregator(teamSum, teamScores[1]);
    c.cms().connectProviderToResultAggregator(teamSum, teamScores[2]);
    const auto teams = c.crs().getCupTeams(x.cup, 0);
    ASSERT_EQ(teams.PendingCupTeams.size() + teams.CompletedCupTeams.size(), 1u);
    const int cupTeam = teams.PendingCupTeams.empty() ? teams.CompletedCupTeams[0].TeamID
                                                      : teams.PendingCupTeams[0].TeamID;
    // 700 + 520, 800 + 600, 650 + 550.
    const getResultTableResponse table = c.drs().getResultTable(teamSum);
    EXPECT_TRUE(table.ResultTableType->Team);
    EXPECT_EQ(values(c, teamSum), (std::map<int, double>{{cupTeam, 1220 + 1400 + 1200}}));
}

TEST_F(CupEvaluationTest, RefusedInputsLeaveTheCupEvaluationAsItWas) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    CupDay outside(c, testName() + QStringLiteral(" ohne Cup"));
    const int run =
        x.d2.e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time")).DisciplinID;
    const int second = x.d2.e.aggregator(1, {x.d2.points});
    const int eventSum = x.d1.e.aggregator(2, {x.d1.points}, {QStringLiteral("1")});
    x.d2.e.aggregator(2, {second}, {QStringLiteral("1")});
    const std::vector<std::tuple<const char*, std::function<void()>, int>> refused{
        {"a second source of one event",
         [&] { c.cms().connectProviderToResultAggregator(x.sum, second); }, 322},
        {"an event outside the cup",
         [&] { c.cms().connectProviderToResultAggregator(x.sum, outside.points); }, 217},
        {"a cup evaluation as an event's input",
         [&] { c.cms().connectProviderToResultAggregator(eventSum, x.sum); }, 323},
        {"a new event evaluation over a cup evaluation", [&] { x.d1.e.aggregator(1, {x.sum}); },
         323},
        {"promoting an evaluation that feeds one of the event",
         [&] { c.css().promoteToCupAggregator(second, x.cup, false); }, 324},
    };
    for (const auto& [what, call, id] : refused)
        EXPECT_EQ(faultId(call), id) << what;
    // Times cannot be added up: whoever misses an event would come out ahead.
    EXPECT_EQ(faultId([&] {
                  c.cms().modifyAssignedResultAggregator(
                      x.sum, instance(12, {x.d1.points, run, x.best3}, {QStringLiteral("2")}));
              }),
              143);
    EXPECT_EQ(c.drs().getResultTable(x.sum).Results.size(), 6u);
    const auto node = c.crs().getCupAggregators(x.cup).at(0);
    EXPECT_EQ(node.AggregatorInfo->ConnectedAggregators,
              (std::vector<int>{x.d1.points, x.d2.points, x.best3}));
}

TEST_F(CupEvaluationTest, CupEvaluationsNameTheCupsParametersNotTheEvents) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    const QString name = QStringLiteral("Cup Anzahl");
    x.d1.e.parameter(name, 1);  // the event's value must not count in the cup
    c.css().setCupParameter(x.cup, {GlobalParametersInfoType{name, 2}});
    c.cms().modifyAssignedResultAggregator(x.sum, instance(12, {x.d1.points, x.d2.points, x.best3},
                                                           {QStringLiteral("$(Cup Anzahl)")}));
    EXPECT_EQ(values(c, x.sum).at(x.id("Anna")), 1150);

    // The cup's parameter is in use, the event's of the same name is not.
    EXPECT_EQ(faultId([&] { c.css().removeCupParameter(x.cup, name, false); }), 181);
    c.cms().removeGlobalParameter(x.d1.e.event(), name, false);
    c.css().setCupParameter(x.cup, {GlobalParametersInfoType{name, 3}});
    EXPECT_EQ(values(c, x.sum).at(x.id("Anna")), 1650);

    // A name only the event has is refused for a cup evaluation.
    x.d1.e.parameter(QStringLiteral("Nur Veranstaltung"), 2);
    EXPECT_EQ(faultId([&] {
                  c.cms().modifyAssignedResultAggregator(
                      x.sum, instance(12, {x.d1.points, x.d2.points, x.best3},
                                      {QStringLiteral("Nur Veranstaltung")}));
              }),
              57);
    c.css().removeCupParameter(x.cup, name, true);
    EXPECT_EQ(faultOf([&] { c.drs().getResultTable(x.sum); }).id, 57);
}

TEST_F(CupEvaluationTest, PromotingResolvesEventParametersToNumbersWhenAllowed) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    x.d2.e.parameter(QStringLiteral("Beste"), 1);
    // The cup has a parameter of the same name with another value: it must not take the
    // event's place unasked.
    c.css().setCupParameter(x.cup, {GlobalParametersInfoType{QStringLiteral("Beste"), 5}});
    const int sum2 = x.d2.e.aggregator(12, {x.d2.points}, {QStringLiteral("Beste")});
    EXPECT_EQ(faultId([&] { c.css().promoteToCupAggregator(sum2, x.cup, false); }), 102);
    EXPECT_EQ(c.crs().getCupAggregators(x.cup).size(), 1u);
    c.css().promoteToCupAggregator(sum2, x.cup, true);
    const auto nodes = c.crs().getCupAggregators(x.cup);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].AggregatorInfo->Parameters, (std::vector<QString>{"1"}));
    EXPECT_EQ(c.crs().getCupParameters(x.cup).at(0).Value, 5) << "the cup's own value stays";
}

TEST_F(CupEvaluationTest, DemotingAndRemovingEventsKeepWhatStillHoldsAndLoseNoValues) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    c.css().setCupParameter(x.cup, {GlobalParametersInfoType{QStringLiteral("Cup Anzahl"), 2}});
    c.cms().modifyAssignedResultAggregator(
        x.sum, instance(12, {x.d1.points, x.d2.points, x.best3}, {QStringLiteral("Cup Anzahl")}));

    // A cup evaluation fed only by another cup evaluation has nothing of its event left.
    const int place = x.d1.e.aggregator(3, {x.d1.points}, {QStringLiteral("0")});
    c.css().promoteToCupAggregator(place, x.cup, false);
    c.cms().modifyAssignedResultAggregator(place, instance(3, {x.sum}, {QStringLiteral("0")}));
    EXPECT_EQ(faultId([&] { c.css().demoteCupAggregator(place); }), 325);
    c.cms().removeResultAggregator(place, false);

    // Taking the third event out of the cup: the sum stays a cup evaluation of the other two.
    c.css().removeCompetitions(x.cup, {x.d3.e.event()}, true);
    const auto nodes = c.crs().getCupAggregators(x.cup);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].AggregatorInfo->ConnectedAggregators,
              (std::vector<int>{x.d1.points, x.d2.points}));
    EXPECT_EQ(values(c, x.sum).at(x.id("Anna")), 1100);
    EXPECT_NO_THROW(c.drs().getResultAggregatorInfo(x.best3)) << "the event keeps its own";

    // Demoted, the sum is its event's again: the other event's input goes, the cup parameter
    // becomes its number, and outside a cup it is not computed.
    c.css().demoteCupAggregator(x.sum);
    EXPECT_TRUE(c.crs().getCupAggregators(x.cup).empty());
    const auto trees = c.drs().getResultAggregatorTree(x.d1.points, 0);
    ASSERT_EQ(trees.at(0).OutputConnections.size(), 1u);
    const auto& info = *trees[0].OutputConnections[0].AggregatorInfo;
    EXPECT_EQ(info.ConnectedAggregators, (std::vector<int>{x.d1.points}));
    EXPECT_EQ(info.Parameters, (std::vector<QString>{"2"}));
    EXPECT_EQ(faultOf([&] { c.drs().getResultTable(x.sum); }).id, 300);
    c.css().removeCupParameter(x.cup, QStringLiteral("Cup Anzahl"), false);
}

TEST_F(CupEvaluationTest, ACupHoldsCompilationsOfItsEvaluations) {
    TestClient c(server->baseUrl());
    ThreeEventCup x(c);
    auto store = [&](int competition, int cup, std::vector<int> ids) {
        return c.uis()
            .storeAggregatorCollection(
                competition, cup,
                AggregatorCollectionInfoType{QStringLiteral("Cup-Urkunde"), std::move(ids), {}})
            .newAggregatorCollection;
    };
    const auto stored = store(0, x.cup, {x.sum});
    const auto ofCup = c.uir().getAggregatorCollection(0, x.cup);
    ASSERT_EQ(ofCup.size(), 1u);
    EXPECT_EQ(ofCup[0].AggIds, (std::vector<int>{x.sum}));
    EXPECT_TRUE(c.uir().getAggregatorCollection(x.d1.e.event(), 0).empty());
    bool listed = false;
    for (const IDCollectionItemType& item : c.uir().getAllCollections()) {
        if (item.IdCollection->Id == stored->Id) {
            listed = true;
            EXPECT_FALSE(item.Competition.has_value());
            ASSERT_TRUE(item.Cup.has_value());
            EXPECT_EQ(item.Cup->CupID, x.cup);
        }
    }
    EXPECT_TRUE(listed);

    const std::vector<std::tuple<const char*, std::function<void()>, int>> refused{
        {"an event's discipline",
         [&] {
             store(0, x.cup, {x.sum, x.d1.points});
         },
         326},
        {"an event's evaluation", [&] { store(0, x.cup, {x.best3}); }, 326},
        {"an unknown cup", [&] { store(0, x.cup + 999, {x.sum}); }, 80},
        {"changed to an event's discipline",
         [&] {
             c.uis().modifyAggregatorCollection(
                 stored->Id, AggregatorCollectionInfoType{QStringLiteral("X"), {x.d2.points}, {}});
         },
         326},
    };
    for (const auto& [what, call, id] : refused)
        EXPECT_EQ(faultId(call), id) << what;
    EXPECT_EQ(c.uir().getAggregatorCollection(0, x.cup).at(0).AggIds, (std::vector<int>{x.sum}));
}
