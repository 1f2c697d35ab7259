// Evaluations computed by the real server: every template against values worked out by hand
// from its formula, the school tables' check values, ties, countback and who gets no result;
// and the checks that take evaluations in place of their disciplines.
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "EventBuilder.h"
#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class EvaluationTest : public ServerTestSuite<EvaluationTest> {};

// What one row of a computed table shows: a number (distance, points or time), a rank, a
// text or an info code.
using Shown = std::variant<double, int, QString, ResultInfo>;

std::map<int, Shown> shown(TestClient& c, int provider) {
    std::map<int, Shown> out;
    for (const AssignedResultType& r : c.drs().getResultTable(provider).Results) {
        const int who = r.TeamId.empty() ? r.AthleteId : r.TeamId.front();
        EXPECT_EQ(r.Attempt, 1);
        EXPECT_FALSE(out.contains(who)) << "one row per participant";
        switch (r.Type_) {
            case ResultValueType::Distance:
                out[who] = r.DistanceInMeter;
                break;
            case ResultValueType::Time:
                out[who] = r.TimeInSeconds;
                break;
            case ResultValueType::Rank:
                out[who] = r.Rank;
                break;
            case ResultValueType::InfoString:
                out[who] = r.InfoString;
                break;
            case ResultValueType::Info:
                out[who] = r.Info;
                break;
        }
    }
    return out;
}

void time(TestClient& c, int discipline, int athlete, double seconds) {
    ResultType r;
    r.Type_ = ResultValueType::Time;
    r.TimeInSeconds = seconds;
    c.das().setResult(discipline, 0, std::nullopt, athlete, 0, r, 1);
}

void info(TestClient& c, int discipline, int athlete, ResultInfo code, int attempt) {
    ResultType r;
    r.Type_ = ResultValueType::Info;
    r.Info = code;
    c.das().setResult(discipline, 0, std::nullopt, athlete, 0, r, attempt);
}

}  // namespace

TEST_F(EvaluationTest, EveryTemplateGivesTheHandComputedValues) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Prüfwerte"));
    ParticipantBuilder p(e);
    const int ac = e.ageClass(QStringLiteral("Klasse 7")).AgeClassID;
    const int t1 = p.team(QStringLiteral("7a"), ac).TeamID;
    const int t2 = p.team(QStringLiteral("7b"), ac).TeamID;
    const int a = p.athlete("Anton", "Berg", {}, t1, GenderType::MALE).AthleteID;
    const int b = p.athlete("Bea", "Kurz", {}, t1, GenderType::FEMALE).AthleteID;
    const int cc = p.athlete("Carl", "Dorn", {}, t1, GenderType::MALE).AthleteID;
    const int d = p.athlete("Dana", "Eck", {}, t2, GenderType::FEMALE).AthleteID;
    const int x = p.athlete("Emil", "Fink", {}, t2, GenderType::MALE).AthleteID;
    const int run = e.discipline("50 m", ac, "Time", "Default", false, 1).DisciplinID;
    const int jump = e.discipline("Weitsprung", ac, "Distance").DisciplinID;

    time(c, run, a, 8.00);
    time(c, run, b, 8.00);
    time(c, run, cc, 9.10);
    info(c, run, d, ResultInfo::disq, 1);
    p.byAthlete(jump, a, 2.45, 1);
    p.byAthlete(jump, a, 2.30, 2);
    info(c, jump, a, ResultInfo::ung, 3);
    p.byAthlete(jump, b, 5.01, 1);
    p.byAthlete(jump, cc, 2.40, 1);
    p.byAthlete(jump, cc, 2.45, 2);
    p.byAthlete(jump, d, 2.45, 1);
    p.byAthlete(jump, d, 2.40, 2);
    info(c, jump, x, ResultInfo::ung, 1);

    e.parameter("Lauf a", 3.648);
    const int best = e.aggregator(1, {jump});
    const int sum2 = e.aggregator(2, {jump}, {"2"});
    const int runPlace = e.aggregator(3, {run}, {"0"});
    const int jumpPlace = e.aggregator(3, {jump}, {"#Versuche-2"});  // Stichentscheid 1
    const int linear = e.aggregator(4, {jump}, {"10", "20"});
    const int runPoints = e.aggregator(5, {run}, {"50", "$(Lauf a)", "0.0066", "0.24"});
    const int jumpPoints = e.aggregator(6, {jump}, {"1.0935", "0.00208"});
    const int total = e.aggregator(7, {runPoints, jumpPoints}, {"2"});
    const int teams = e.aggregator(8, {jumpPoints}, {"2", "2"});
    const int level = e.aggregator(9, {total}, {"900", "500", "950", "800"});
    const int share = e.aggregator(10, {jumpPlace}, {"25", "50"});
    const int rankSum = e.aggregator(11, {run, jump});
    const int cup = e.aggregator(12, {jump}, {"3"});

    const QString honour = QStringLiteral("Ehrenurkunde");
    const QString winner = QStringLiteral("Siegerurkunde");
    const QString taking = QStringLiteral("Teilnehmerurkunde");
    const std::vector<std::pair<int, std::map<int, Shown>>> expected{
        // The best attempt; only an info code: that code.
        {best, {{a, 2.45}, {b, 5.01}, {cc, 2.45}, {d, 2.45}, {x, ResultInfo::ung}}},
        {sum2, {{a, 4.75}, {b, 5.01}, {cc, 4.85}, {d, 4.85}}},
        // 8.00, 8.00, 9.10 s: 1, 1, 3; disqualified or no result: no place.
        {runPlace, {{a, 1}, {b, 1}, {cc, 3}}},
        // All three best at 2.45 m; the second attempts decide, Carl and Dana stay tied.
        {jumpPlace, {{b, 1}, {cc, 2}, {d, 2}, {a, 4}}},
        // 10 + 20 · 2.45 = 59 exactly (the product lies a hair off in binary); 10 + 100.2.
        {linear, {{a, 59.0}, {b, 110.0}, {cc, 59.0}, {d, 59.0}}},
        // (50 / (8.00 + 0.24) − 3.648) / 0.0066 = 366.7; (50 / 9.34 − 3.648) / 0.0066 = 258.4.
        {runPoints, {{a, 366.0}, {b, 366.0}, {cc, 258.0}}},
        // (√2.45 − 1.0935) / 0.00208 = 226.8; (√5.01 − 1.0935) / 0.00208 = 550.4.
        {jumpPoints, {{a, 226.0}, {b, 550.0}, {cc, 226.0}, {d, 226.0}}},
        // Dana has points in one discipline only, two are needed.
        {total, {{a, 592.0}, {b, 916.0}, {cc, 484.0}}},
        // 7a: the best two of 226, 550, 226; 7b: one member with points, two are needed.
        {teams, {{t1, 776.0}}},
        // Bea's 916 would be an honour certificate for a boy; girls need 950.
        {level, {{a, winner}, {b, winner}, {cc, taking}}},
        // Field of four: the best 25 % (place 1) honour, the next 50 % (to place 3) winner.
        {share, {{b, honour}, {cc, winner}, {d, winner}, {a, taking}}},
        // Places 1 + 2, 1 + 1, 3 + 2; Dana has no place in the run.
        {rankSum, {{a, 3}, {b, 2}, {cc, 5}}},
    };
    for (const auto& [provider, values] : expected) {
        const std::map<int, Shown> got = shown(c, provider);
        ASSERT_EQ(got.size(), values.size()) << "provider " << provider;
        for (const auto& [who, value] : values) {
            ASSERT_TRUE(got.contains(who)) << "provider " << provider << ", participant " << who;
            if (const double* n = std::get_if<double>(&value)) {
                ASSERT_TRUE(std::holds_alternative<double>(got.at(who)));
                EXPECT_NEAR(std::get<double>(got.at(who)), *n, 1e-9)
                    << "provider " << provider << ", participant " << who;
            } else {
                EXPECT_TRUE(got.at(who) == value)
                    << "provider " << provider << ", participant " << who;
            }
        }
    }

    const getResultTableResponse teamTable = c.drs().getResultTable(teams);
    EXPECT_TRUE(teamTable.ResultTableType->Team);
    EXPECT_EQ(teamTable.Results.at(0).AthleteId, 0);
    EXPECT_EQ(*c.drs().getResultTable(total).ResultTableType,
              (ResultTableType{false, 1, QStringLiteral("$(.0) $P")}));
    const CallFault cupFault = faultOf([&] { c.drs().getResultTable(cup); });
    EXPECT_EQ(cupFault.id, 300);
    EXPECT_EQ(cupFault.parameters, (std::vector<QString>{"Cup-Summe"}));

    // Computed from current data on every call, through the whole chain.
    time(c, run, cc, 7.50);  // (50 / 7.74 − 3.648) / 0.0066 = 426.0
    EXPECT_EQ(std::get<double>(shown(c, total).at(cc)), 652.0);
    EXPECT_EQ(shown(c, level).at(cc), Shown(winner));
    EXPECT_EQ(shown(c, runPlace).at(cc), Shown(1));
}

TEST_F(EvaluationTest, AVanishedGlobalParameterIsReportedWhenTheTableIsAskedFor) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Parameter weg"));
    const int jump = e.discipline("Weitsprung", 0, "Distance").DisciplinID;
    e.parameter("Sprung a", 1.0935);
    const int points = e.aggregator(6, {jump}, {"$(Sprung a)", "0.00208"});
    const int total = e.aggregator(7, {points}, {"1"});
    EXPECT_EQ(faultId([&] { c.drs().getResultTable(total); }), -1);
    // Removing a parameter in use needs the force flag; forced, the evaluation has lost it.
    c.cms().removeGlobalParameter(e.event(), "Sprung a", true);
    const CallFault f = faultOf([&] { c.drs().getResultTable(total); });
    EXPECT_EQ(f.id, 57);
    EXPECT_EQ(f.parameters, (std::vector<QString>{"Punkte Sprung/Wurf", "1", "Sprung a"}));
}

TEST_F(EvaluationTest, ChecksTakeAnEvaluationForTheDisciplinesItDrawsOn) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Prüfungen über Auswertungen"));
    ParticipantBuilder p(e);
    const int ac = e.ageClass(QStringLiteral("Klasse 8")).AgeClassID;  // teams of 4 or more
    const int small = p.team(QStringLiteral("8c"), ac).TeamID;
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Weitsprung"), ac);
    const DisciplinType unused = p.bibDiscipline(QStringLiteral("Hochsprung"), ac);
    const int a = p.athlete("Tom", "Brandt", {21, 22}, small).AthleteID;
    p.enter(jump.DisciplinID, a);
    p.byBib(jump.DisciplinID, 21, 3.10, 1, false);
    p.byBib(jump.DisciplinID, 22, 3.40, 1, false);
    p.byBib(unused.DisciplinID, 21, 1.10, 1, false);
    p.byBib(unused.DisciplinID, 22, 1.20, 1, false);
    const int best = e.aggregator(1, {jump.DisciplinID});
    const int place = e.aggregator(3, {best}, {"0"});

    const CheckAmbiguousBibResultsResponse found =
        c.drs().checkAmbiguousBibResults({place, best, jump.DisciplinID});
    ASSERT_EQ(found.size(), 1U) << "the discipline once, however often it is reached";
    EXPECT_EQ(found[0].Discipline->DisciplinID, jump.DisciplinID);
    EXPECT_EQ(found[0].Athlete->AthleteID, a);
    // The table counts the first stored result of the attempt until the ambiguity is settled.
    EXPECT_EQ(std::get<double>(shown(c, best).at(a)), 3.10);

    const checkParticipantConstraintsResponse invalid =
        c.drs().checkParticipantConstraints({place}, 0);
    ASSERT_EQ(invalid.size(), 1U);
    EXPECT_EQ(invalid[0].FailedObject->Team->TeamID, small);
    EXPECT_TRUE(invalid[0].FailedConstraints->InvalidNoOfMembers);
}
