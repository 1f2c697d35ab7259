// The checks the organisers run before printing a result list: athletes without a valid single
// result, participants still lacking results, gaps in captured finish orders, and all of them
// in one list, on the real server.
#include <gtest/gtest.h>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Fixture with no members of its own; the ServerTestSuite base, parametrised on this fixture,
// supplies the running `server` whose base URL each test connects to.
class ResultCheckTest : public ServerTestSuite<ResultCheckTest> {};

// Type_ must be Info so the server reads the Info code and not a measured value; the tests use it
// for the codes that end a series (na, aufg, disq, ab) and for the foul code ung, which does not.
ResultType info(ResultInfo code) {
    ResultType r;
    r.Type_ = ResultValueType::Info;
    r.Info = code;
    return r;
}

// A valid single result for the time discipline, which is what lets an athlete drop out of the
// list of those without a valid result.
ResultType time(double seconds) {
    ResultType r;
    r.Type_ = ResultValueType::Time;
    r.TimeInSeconds = seconds;
    return r;
}

// Ranks are what the plausibility check compares within one attempt of a rank discipline.
ResultType rank(int n) {
    ResultType r;
    r.Type_ = ResultValueType::Rank;
    r.Rank = n;
    return r;
}

// Stores the result under the athlete id: bib 0 with no bib flag and team 0 leave the athlete as
// the only participant named, unlike the team and bib calls made directly in the tests.
void store(TestClient& c, int disciplineId, int athleteId, const ResultType& r, int attempt) {
    c.das().setResult(disciplineId, 0, std::nullopt, athleteId, 0, r, attempt);
}

// Creates a squad named `name` holding the given teams and returns the SquadID the server
// assigned, read from the Squad of the reply.
int squadOf(TestClient& c, int event, const std::vector<int>& teams, const QString& name) {
    return c.das()
        .addSquad(event, SquadInfoDataType{0, name}, 0, teams, false, false)
        .Squad->SquadID;
}

}  // namespace

// A participant owes every attempt of the discipline, except that a result which ends his series
// (did not start, withdrew, gave up, disqualified) settles the attempts after it.
TEST_F(ResultCheckTest, AParticipantLacksResultsUntilEveryAttemptHeOwesHasOne) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Versuche"));
    ParticipantBuilder p(e);
    // Three attempts, so a complete series needs results in attempts 1, 2 and 3.
    const DisciplinType jump =
        e.discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance"),
                     QStringLiteral("Default"), false, 3);
    const ResultType valid = ParticipantBuilder::distance(3.0);
    // One row per athlete: the attempts stored for him and the first attempt the check should
    // report.
    struct Case {
        const char* what;
        std::vector<std::pair<int, ResultType>> results;
        int firstMissing;  // 0: nothing missing
    };
    // Traces: "a gap" stores 1 and 3, so 2 is first missing; "a foul goes on" stores only ung in
    // 1, which does not end the series, so 2 is owed; "gave up but the first is missing" shows a
    // series-ending code only settles attempts after it, so attempt 1 is still owed.
    const std::vector<Case> cases = {
        {"no result", {}, 1},
        {"all three", {{1, valid}, {2, valid}, {3, valid}}, 0},
        {"a gap", {{1, valid}, {3, valid}}, 2},
        {"only the second", {{2, valid}}, 1},
        {"did not start", {{1, info(ResultInfo::na)}}, 0},
        {"gave up after one jump", {{1, valid}, {2, info(ResultInfo::aufg)}}, 0},
        {"disqualified", {{1, info(ResultInfo::disq)}}, 0},
        {"withdrawn", {{1, info(ResultInfo::ab)}}, 0},
        {"a foul goes on", {{1, info(ResultInfo::ung)}}, 2},
        {"gave up but the first is missing", {{2, info(ResultInfo::aufg)}}, 1},
    };
    // Case i goes into heat i+1 with its own athlete, so the heat number of a reply identifies the
    // case; caseOfHeat maps it back.
    std::map<int, std::size_t> caseOfHeat;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int heat = static_cast<int>(i) + 1;
        const int a = p.athlete(QStringLiteral("A%1").arg(heat), QStringLiteral("Test")).AthleteID;
        p.enter(jump.DisciplinID, a, heat);
        for (const auto& [attempt, r] : cases[i].results)
            store(c, jump.DisciplinID, a, r, attempt);
        caseOfHeat[heat] = i;
    }
    // Only reported cases land in `found`; an unreported case reads as 0 below, matching
    // firstMissing 0 for a settled series.
    std::map<std::size_t, int> found;
    for (const MissingResultType& m : c.drs().getMissingResults({jump.DisciplinID}, 0)) {
        // Each athlete is alone in his heat and in no team or squad, so every group must hold
        // exactly one athlete.
        ASSERT_EQ(m.ParticipantGroup->Athletes.size(), 1U);
        // at() throws for a heat the test never used, so a stray report fails the test.
        found[caseOfHeat.at(m.HeatNo)] = m.ParticipantGroup->FirstMissingAttempt;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto it = found.find(i);
        EXPECT_EQ(it != found.end() ? it->second : 0, cases[i].firstMissing) << cases[i].what;
    }
}

TEST_F(ResultCheckTest, MissingResultsAreGroupedByHeatAndSquadAndAnEvaluationStandsForItsInputs) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Riegen"));
    ParticipantBuilder p(e);
    const int m10 = e.ageClass(QStringLiteral("M10")).AgeClassID;
    const DisciplinType sprint = e.pointsDiscipline(QStringLiteral("50 m"));
    const DisciplinType relay = e.discipline(QStringLiteral("Staffel"), m10, QStringLiteral("Rank"),
                                             QStringLiteral("Default"), true, 1);
    const int t5a = p.team(QStringLiteral("5a"), m10).TeamID;
    const int t5b = p.team(QStringLiteral("5b"), m10).TeamID;
    const int t6 = p.team(QStringLiteral("6"), m10).TeamID;
    // Squad "Rot" holds teams 5a and 5b; team 6 stays outside it.
    const int squad = squadOf(c, e.event(), {t5a, t5b}, QStringLiteral("Rot"));
    // a and d belong to 5a, b to 5b, and the fourth athlete to no team, so he falls outside the
    // squad.
    const int a = p.athlete(QStringLiteral("Ida"), QStringLiteral("Roth"), {}, t5a).AthleteID;
    const int b = p.athlete(QStringLiteral("Emil"), QStringLiteral("Kuhn"), {}, t5b).AthleteID;
    const int d = p.athlete(QStringLiteral("Nele"), QStringLiteral("Graf"), {}, t5a).AthleteID;
    const int loose = p.athlete(QStringLiteral("Tom"), QStringLiteral("Frei")).AthleteID;
    for (int x : {a, b, d, loose})
        p.enter(sprint.DisciplinID, x, 1);
    // b now has his result, so of the four entered in heat 1 only a, d and the athlete without a
    // team still lack one.
    p.byAthlete(sprint.DisciplinID, b, 9.0);
    // Relay entries go in by team id, 5a in heat 1 and 6 in heat 2.
    p.enter(relay.DisciplinID, t5a, 1);
    p.enter(relay.DisciplinID, t6, 2);

    // Only the sprint is asked, so the relay entries play no part here.
    const getMissingResultsResponse list = c.drs().getMissingResults({sprint.DisciplinID}, 0);
    // Two groups: the squad members still missing results together, and the athlete outside any
    // squad on his own; b does not appear although he is in the squad.
    ASSERT_EQ(list.size(), 2U);
    // The test relies on the squad group coming first.
    const ParticipantGroupType& inSquad = *list[0].ParticipantGroup;
    ASSERT_TRUE(inSquad.Squad);
    EXPECT_EQ(inSquad.Squad->SquadID, squad);
    EXPECT_EQ(inSquad.Squad->CustomName, QStringLiteral("Rot"));
    ASSERT_EQ(inSquad.Athletes.size(), 2U);
    EXPECT_EQ(inSquad.Athletes[0].AthleteID, a);
    EXPECT_EQ(inSquad.Athletes[1].AthleteID, d);
    // 5b is not named because its only athlete, b, has his result.
    ASSERT_EQ(inSquad.Teams.size(), 1U) << "two athletes of one team name it once";
    EXPECT_EQ(inSquad.Teams[0].TeamID, t5a);
    const ParticipantGroupType& outside = *list[1].ParticipantGroup;
    EXPECT_FALSE(outside.Squad);
    EXPECT_TRUE(outside.Teams.empty());
    ASSERT_EQ(outside.Athletes.size(), 1U);
    EXPECT_EQ(outside.Athletes[0].AthleteID, loose);
    // Both groups come from heat 1, where all four sprinters were entered.
    EXPECT_EQ(list[1].HeatNo, 1);

    // A team discipline names its teams; an evaluation is checked through its inputs.
    const int best = e.aggregator(1, {relay.DisciplinID});
    std::vector<std::pair<int, int>> perHeat;
    for (const MissingResultType& m : c.drs().getMissingResults({best}, 0)) {
        if (m.Discipline->DisciplinID == relay.DisciplinID) {
            // A team discipline's group carries the team and no athletes.
            ASSERT_EQ(m.ParticipantGroup->Teams.size(), 1U);
            EXPECT_TRUE(m.ParticipantGroup->Athletes.empty());
            perHeat.emplace_back(m.HeatNo, m.ParticipantGroup->Teams[0].TeamID);
        }
    }
    // One group per heat, in heat order.
    EXPECT_EQ(perHeat, (std::vector<std::pair<int, int>>{{1, t5a}, {2, t6}}));
    // A discipline id not created in this event ends the call with fault 13 instead of an empty
    // list.
    EXPECT_EQ(faultId([&] { c.drs().getMissingResults({999999}, 0); }), 13);
}

TEST_F(ResultCheckTest, AthletesWithoutAValidSingleResultAreListedWithTheirInvalidResults) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Ohne Leistung"));
    ParticipantBuilder p(e);
    const int m10 = e.ageClass(QStringLiteral("M10")).AgeClassID;
    const DisciplinType jump =
        e.discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance"),
                     QStringLiteral("Default"), false, 3);
    const DisciplinType sprint = e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time"),
                                              QStringLiteral("Default"), false, 1);
    const DisciplinType relay = e.discipline(QStringLiteral("Staffel"), m10, QStringLiteral("Rank"),
                                             QStringLiteral("Default"), true, 1);
    const DisciplinType other = e.pointsDiscipline(QStringLiteral("Ballwurf"));
    // good and fouls belong to team 4a, which the last assertion reads back from the reply.
    const int team = p.team(QStringLiteral("4a"), m10).TeamID;
    const int good = p.athlete(QStringLiteral("Gut"), QStringLiteral("Eins"), {}, team).AthleteID;
    const int fouls = p.athlete(QStringLiteral("Fehl"), QStringLiteral("Zwei"), {}, team).AthleteID;
    const int none = p.athlete(QStringLiteral("Leer"), QStringLiteral("Drei")).AthleteID;
    const int elsewhere = p.athlete(QStringLiteral("Weg"), QStringLiteral("Vier")).AthleteID;
    // The third argument gives the athlete bib 77, which the bib call below stores a result for.
    const int byBib = p.athlete(QStringLiteral("Nach"), QStringLiteral("Fünf"), {77}).AthleteID;
    // none is entered but gets no result at all, so he is listed with no invalid results.
    for (int x : {good, fouls, none})
        p.enter(jump.DisciplinID, x, 1);
    p.enter(sprint.DisciplinID, good, 1);
    p.enter(sprint.DisciplinID, fouls, 1);
    p.enter(relay.DisciplinID, team, 1);
    // elsewhere is entered only in a discipline that is never asked, so he is never listed.
    p.enter(other.DisciplinID, elsewhere, 1);
    // Valid in one discipline is enough, even with invalid attempts elsewhere.
    store(c, jump.DisciplinID, good, info(ResultInfo::ung), 1);
    store(c, sprint.DisciplinID, good, time(9.1), 1);
    store(c, jump.DisciplinID, fouls, info(ResultInfo::ung), 1);
    store(c, jump.DisciplinID, fouls, info(ResultInfo::ung), 2);
    // fouls ends with only ung in the jump and na in the sprint, so no valid single result
    // anywhere.
    store(c, sprint.DisciplinID, fouls, info(ResultInfo::na), 1);
    // A team result says nothing about its members' single results.
    c.das().setResult(relay.DisciplinID, 0, std::nullopt, 0, team, rank(1), 1);
    // Entered by bib without being on the list: only an invalid result.
    c.das().setResult(jump.DisciplinID, 77, false, std::nullopt, 0, 0, info(ResultInfo::disq), 1);

    // Flattens the reply into (athlete id, [(info code, discipline ids)]) so a single EXPECT_EQ
    // checks both the order of athletes and how invalid results are grouped.
    const auto summary = [](const getAthletesWithoutValidSingleResultsResponse& list) {
        std::vector<std::pair<int, std::vector<std::pair<ResultInfo, std::vector<int>>>>> out;
        for (const AthleteWithoutValidResultType& a : list) {
            std::vector<std::pair<ResultInfo, std::vector<int>>> groups;
            for (const InvalidResultsType& g : a.InvalidResults) {
                std::vector<int> ids;
                for (const DisciplinType& d : g.Disciplines)
                    ids.push_back(d.DisciplinID);
                groups.emplace_back(g.ResultType, ids);
            }
            out.emplace_back(a.Athlete->AthleteID, groups);
        }
        return out;
    };
    using Groups = std::vector<std::pair<ResultInfo, std::vector<int>>>;
    // fouls' two ung attempts collapse into one ung group naming the jump once; good is absent
    // because his sprint time is valid despite his foul in the jump.
    const std::vector<std::pair<int, Groups>> expected = {
        {fouls, {{ResultInfo::na, {sprint.DisciplinID}}, {ResultInfo::ung, {jump.DisciplinID}}}},
        {none, {}},
        {byBib, {{ResultInfo::disq, {jump.DisciplinID}}}},
    };
    // The relay is asked as well, yet its team rank does not take good or fouls off the list.
    const IDTypes disciplines{jump.DisciplinID, sprint.DisciplinID, relay.DisciplinID};
    EXPECT_EQ(summary(c.drs().getAthletesWithoutValidSingleResults(disciplines)), expected);
    // Two evaluations over the jump and the sprint cover the same inputs, minus the relay, so the
    // expected list is unchanged.
    const IDTypes best{e.aggregator(1, {jump.DisciplinID}), e.aggregator(1, {sprint.DisciplinID})};
    EXPECT_EQ(summary(c.drs().getAthletesWithoutValidSingleResults(best)), expected)
        << "an evaluation stands for its input disciplines";
    // The listed athlete comes with his Team filled in.
    EXPECT_EQ(
        c.drs().getAthletesWithoutValidSingleResults({jump.DisciplinID})[0].Athlete->Team->TeamID,
        team);
    // An empty discipline list gives an empty reply rather than a fault.
    EXPECT_TRUE(c.drs().getAthletesWithoutValidSingleResults({}).empty());
    // Same fault 13 as for missing results when the id is not a discipline of this event.
    EXPECT_EQ(faultId([&] { c.drs().getAthletesWithoutValidSingleResults({999999}); }), 13);
}

// Competition ranking: tied places skip as many ranks as the tie has extra members, so only a
// rank beyond that is a gap. Each case is captured in its own attempt.
TEST_F(ResultCheckTest, AGapInACapturedFinishOrderIsReportedWithTheParticipantsAroundIt) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Zieleinlauf"));
    ParticipantBuilder p(e);
    // ranks[k] is stored for athletes[k], so the position in the list names the athlete.
    struct Case {
        const char* what;
        std::vector<int> ranks;
        std::vector<std::pair<int, int>> gaps;  // (rank before or 0, rank after)
    };
    // Traces: "ties skip places" 1,1 then 3 and 4,4,4 then 7 are all expected; "after a tie" 1,2,2
    // makes 4 next, so 5 leaves (2,5); "two gaps" has no 1 or 2 before 3,3 (0,3), expects 5 after
    // it (3,6), expects 7 after 6 (6,8); "a tie counted too short" 1,1,2 is not reported as a gap.
    const std::vector<Case> cases = {
        {"complete", {1, 2, 3}, {}},
        {"ties skip places", {1, 1, 3, 4, 4, 4, 7}, {}},
        {"first place missing", {2, 3}, {{0, 2}}},
        {"one place missing", {1, 3}, {{1, 3}}},
        {"after a tie", {1, 2, 2, 5}, {{2, 5}}},
        {"two gaps", {3, 3, 6, 8}, {{0, 3}, {3, 6}, {6, 8}}},
        {"a tie counted too short", {1, 1, 2}, {}},
    };
    // One attempt per case, seven in all.
    const DisciplinType run =
        e.discipline(QStringLiteral("Crosslauf"), 0, QStringLiteral("Rank"),
                     QStringLiteral("Default"), false, static_cast<int>(cases.size()));
    std::vector<int> athletes;
    // Eight athletes, more than the longest case with seven ranks.
    for (int i = 0; i < 8; ++i)
        athletes.push_back(
            p.athlete(QStringLiteral("L%1").arg(i), QStringLiteral("Lauf")).AthleteID);
    // Case i is stored in attempt i+1, which is how the reply's Attempt maps back to a case.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (std::size_t k = 0; k < cases[i].ranks.size(); ++k)
            store(c, run.DisciplinID, athletes[k], rank(cases[i].ranks[k]),
                  static_cast<int>(i) + 1);
    }
    std::map<int, std::vector<std::pair<int, int>>> found;
    for (const RankingIssueType& issue :
         c.drs().checkResultRankingPlausibility({run.DisciplinID}, 0)) {
        const MissingRankType& gap = *issue.MissingRank;
        // An absent Before means the gap lies ahead of the first captured rank, recorded as 0 as
        // in the case table.
        found[issue.Attempt].emplace_back(gap.Before ? gap.Before->Rank : 0, gap.After->Rank);
        // Ties before a gap: the last of them stands before it.
        if (gap.Before && issue.Attempt == 5) {
            EXPECT_EQ(gap.Before->Athlete->AthleteID, athletes[2]);
            EXPECT_EQ(gap.After->Athlete->AthleteID, athletes[3]);
        }
    }
    // found[] yields an empty vector for attempts without issues, matching the cases that expect
    // no gaps.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(found[static_cast<int>(i) + 1], cases[i].gaps) << cases[i].what;
}

TEST_F(ResultCheckTest, ARankGapInATeamDisciplineNamesTheTeamsAroundIt) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Staffeln"));
    ParticipantBuilder p(e);
    const int m10 = e.ageClass(QStringLiteral("M10")).AgeClassID;
    const DisciplinType relay = e.discipline(QStringLiteral("Staffel"), m10, QStringLiteral("Rank"),
                                             QStringLiteral("Default"), true, 1);
    const int t1 = p.team(QStringLiteral("4a"), m10).TeamID;
    const int t2 = p.team(QStringLiteral("4b"), m10).TeamID;
    // Mia, member of 4a, carries bib 8.
    p.athlete(QStringLiteral("Mia"), QStringLiteral("Lang"), {8}, t1);
    // One place captured by a member's bib, one for the team itself.
    c.das().setResult(relay.DisciplinID, 8, true, std::nullopt, 0, 0, rank(1), 1);
    // Team 4b gets rank 3 directly, leaving rank 2 empty.
    c.das().setResult(relay.DisciplinID, 0, std::nullopt, 0, t2, rank(3), 1);
    // An empty discipline list with an event id checks the event's disciplines.
    const checkResultRankingPlausibilityResponse issues =
        c.drs().checkResultRankingPlausibility({}, e.event());
    // Ranks 1 and 3 give exactly one gap, (1,3).
    ASSERT_EQ(issues.size(), 1U);
    const MissingRankType& gap = *issues[0].MissingRank;
    EXPECT_EQ(gap.Before->Rank, 1);
    EXPECT_EQ(gap.Before->Team->TeamID, t1);
    EXPECT_FALSE(gap.Before->Athlete);
    EXPECT_EQ(gap.After->Team->TeamID, t2);
    EXPECT_FALSE(gap.After->Athlete);
    EXPECT_EQ(issues[0].Discipline->DisciplinID, relay.DisciplinID);
    // An event id not created here raises fault 203.
    EXPECT_EQ(faultId([&] { c.drs().checkResultRankingPlausibility({}, 999999); }), 203);
}

TEST_F(ResultCheckTest, ThePlausibilityCheckListsEveryFindingUnderItsOwnType) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Alles"));
    ParticipantBuilder p(e);
    // A jump captured by bib, with one attempt.
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Weitsprung"), 0, false, 1);
    const DisciplinType run = e.discipline(QStringLiteral("Lauf"), 0, QStringLiteral("Rank"),
                                           QStringLiteral("Default"), false, 1);
    // Tom holds bibs 21 and 22, so results on both land in his one cell.
    const int a = p.athlete(QStringLiteral("Tom"), QStringLiteral("Brandt"), {21, 22}).AthleteID;
    const int b = p.athlete(QStringLiteral("Eva"), QStringLiteral("Sommer")).AthleteID;
    p.enter(jump.DisciplinID, a, 1);
    p.enter(jump.DisciplinID, b, 1);
    // Two results for the same athlete and attempt through different bibs are what the check
    // reports as ambiguous.
    p.byBib(jump.DisciplinID, 21, 3.10, 1, false);
    p.byBib(jump.DisciplinID, 22, 3.40, 1, false);
    // A lone rank 2 in the run leaves rank 1 empty, the single ranking finding.
    store(c, run.DisciplinID, a, rank(2), 1);

    // Eva has nothing in the jump, which counts her both as without a valid result and as missing
    // one.
    int ambiguous = 0, without = 0, missing = 0, gaps = 0;
    for (const AnyMessage& m :
         c.drs().checkResultPlausibility({jump.DisciplinID, run.DisciplinID}, 0)) {
        // as<T>() returns null unless the item is of type T, so each item falls into exactly one
        // branch.
        if (const auto* x = m.as<AmbiguousResultType>()) {
            ++ambiguous;
            EXPECT_EQ(x->Athlete->AthleteID, a);
        } else if (const auto* y = m.as<AthleteWithoutValidResultType>()) {
            ++without;
            EXPECT_EQ(y->Athlete->AthleteID, b);
        } else if (const auto* z = m.as<MissingResultType>()) {
            ++missing;
            EXPECT_EQ(z->ParticipantGroup->Athletes.at(0).AthleteID, b);
        } else if (m.as<RankingIssueType>() != nullptr) {
            ++gaps;
        } else {
            ADD_FAILURE() << "an item of another type";
        }
    }
    // Exactly one finding of each of the four types.
    EXPECT_EQ((std::vector<int>{ambiguous, without, missing, gaps}),
              (std::vector<int>{1, 1, 1, 1}));
    // Asked by event instead of by disciplines, the same four findings come back.
    EXPECT_EQ(c.drs().checkResultPlausibility({}, e.event()).size(), 4U);
}
