// The cup result table built from hand-made service answers: finishers with custom values,
// teams and event participation, and the result tables of athlete and team aggregators.
#include <gtest/gtest.h>

#include "client/cups/TCupAthleteList.h"

namespace plj::client {
namespace {

using namespace plj::ws;

// Builds an event with only its id and name set; the finishers reuse it with an empty name, since
// their assigned events are matched to the cup's events by id alone.
CompetitionType event(int id, const QString& name) {
    CompetitionType e;
    e.ID = id;
    e.Name = name;
    return e;
}

// Every column made here is an athlete column; a finisher's custom value refers to its column by
// id, with the name left empty.
CustomColumnType column(int id, const QString& name) {
    CustomColumnType c;
    c.ID = id;
    c.Name = name;
    c.ItemType = CupItemType::Athlete;
    return c;
}

CupTeamType cupTeam(int id, const QString& name) {
    CupTeamType t;
    t.TeamID = id;
    t.Name = name;
    return t;
}

// The event ids may include one that is not among the cup's events (99 below), and the custom
// pairs may name a column the cup does not have (5 below), so the list's filtering can be checked.
struct FinisherData {
    int id;
    const char* given;
    const char* surname;
    std::vector<int> events;
    std::vector<CupTeamType> teams;
    std::vector<std::pair<int, const char*>> custom;  // column id, value
};

// Each event id becomes one assigned-athlete entry with a default athlete, and each custom pair
// becomes one custom entry whose column carries only its id, the way a service answer would refer
// to them.
FinisherType finisher(const FinisherData& data) {
    CupAthleteType a;
    a.AthleteID = data.id;
    a.Name = AthleteNameType{QString::fromUtf8(data.given), QString::fromUtf8(data.surname)};
    for (int eventId : data.events)
        a.AssignedAthletes.push_back({AthleteType{}, event(eventId, QString())});
    for (const auto& [columnId, value] : data.custom)
        a.CustomInformations.push_back({column(columnId, QString()), QString::fromUtf8(value)});
    FinisherType f;
    f.Athlete = a;
    f.Teams = data.teams;
    return f;
}

// A rank result: its text is the bare number.
AssignedResultType rank(int value, int athleteId, int attempt = 1, std::vector<int> teams = {}) {
    AssignedResultType r;
    r.Type_ = ResultValueType::Rank;
    r.Rank = value;
    r.AthleteId = athleteId;
    r.TeamId = std::move(teams);
    r.Attempt = attempt;
    // The result id is 100 plus the rank, so rank 3 gets 103; none of the ranks used here gives
    // the id 1 that the empty result further down uses.
    r.ResultID = 100 + value;
    return r;
}

// A team result has no athlete (id 0) and counts as the first attempt; its team ids decide which
// teams get it.
AssignedResultType teamRank(int value, std::vector<int> teams) {
    return rank(value, 0, 1, std::move(teams));
}

// The team flag of the table type decides whether addResults files the results under a team
// aggregator or an athlete aggregator.
getResultTableResponse table(bool team, std::vector<AssignedResultType> results) {
    getResultTableResponse t;
    t.ResultTableType = ResultTableType{team, 1, QString()};
    t.Results = std::move(results);
    return t;
}

// A cup of three events with two custom columns, four finishers.
class CupAthleteListTest : public ::testing::Test {
protected:
    // Events 11, 12 and 13 sit at indexes 0, 1 and 2, and columns 1 and 2 at indexes 0 and 1; the
    // finishers are kept in the order 1 to 4, which is also their index in the list.
    CupAthleteListTest() {
        cup.CupID = 7;
        cup.AssignedCompetitions = {event(11, QStringLiteral("Frühjahr")),
                                    event(12, QStringLiteral("Sommer")),
                                    event(13, QStringLiteral("Herbst"))};
        columns = {column(1, QStringLiteral("Verein")), column(2, QStringLiteral("Lizenz"))};
        finishers.Finisher = {
            finisher({1,
                      "Anna",
                      "Berg",
                      {11, 12, 99},
                      {cupTeam(50, "3a"), cupTeam(60, "Lauf")},
                      {{2, "L-1"}, {5, "fremde Spalte"}}}),
            finisher({2, "Ben", "Cramer", {12}, {cupTeam(60, "Lauf")}, {{1, "TSV"}}}),
            finisher({3, "Carl", "Dorn", {11, 12, 13}, {}, {}}),
            finisher({4, "Dana", "Ernst", {13}, {cupTeam(50, "3a")}, {}}),
        };
    }
    // Each call builds a new list from the fixture data, so results added in one test never reach
    // another.
    TCupAthleteList list() const { return {finishers, cup, columns}; }

    CupType cup;
    getCustomCupColumnsResponse columns;
    getFinisherAthletesResponse finishers;
};

TEST_F(CupAthleteListTest, BuildsOneAthletePerFinisherWithItsColumnsTeamsAndEvents) {
    const TCupAthleteList l = list();
    ASSERT_EQ(l.getAthleteCount(), 4);
    EXPECT_EQ(l.getNoOfCompetitions(), 3);
    EXPECT_EQ(l.getCompetitionName(1), QStringLiteral("Sommer"));
    // Ids map to positions in the cup: event 13 is the third event, index 2, and event 99 is not
    // in the cup, so the answer is -1.
    EXPECT_EQ(l.getCompetitionIndexForId(13), 2);
    EXPECT_EQ(l.getCompetitionIndexForId(99), -1);
    EXPECT_EQ(l.getNoOfCustomCols(), 2);
    EXPECT_EQ(l.getCustomColumnName(1), QStringLiteral("Lizenz"));
    // Column id 1 is the first column, index 0; column 5 is not among the cup's columns, so the
    // answer is -1.
    EXPECT_EQ(l.getCustomColIndexForId(1), 0);
    EXPECT_EQ(l.getCustomColIndexForId(5), -1);

    const TCupAthlete& anna = *l.getAthlete(0);
    EXPECT_EQ(anna.id(), 1);
    EXPECT_EQ(anna.givenName(), QStringLiteral("Anna"));
    EXPECT_EQ(anna.surname(), QStringLiteral("Berg"));
    // Anna has no value for column id 1, so the slot at index 0 stays empty.
    EXPECT_EQ(anna.getCustomColData(0), QString());
    EXPECT_EQ(anna.getCustomColData(1), QStringLiteral("L-1")) << "a column not copied is left out";
    EXPECT_EQ(l.getAthlete(1)->getCustomColData(0), QStringLiteral("TSV"));
    // An event outside the cup counts for nothing.
    EXPECT_EQ(anna.getNoOfParticipations(), 2);
    // Events 11 and 12 are marked "x" at indexes 0 and 1; event 13, at index 2, is "-".
    EXPECT_EQ((QStringList{anna.getCompetitionParticipationString(0),
                           anna.getCompetitionParticipationString(1),
                           anna.getCompetitionParticipationString(2)}),
              (QStringList{"x", "x", "-"}));
    EXPECT_EQ(l.getAthlete(2)->getNoOfParticipations(), 3);
    ASSERT_EQ(anna.getNoOfTeams(), 2);
    EXPECT_EQ(anna.getTeam(0)->name(), QStringLiteral("3a"));
    EXPECT_EQ(anna.getTeam(1)->id(), 60);
    // A lookup by id gives the same object as a lookup by index, and an id without a finisher
    // gives nullptr.
    EXPECT_EQ(l.athleteById(4), l.getAthlete(3));
    EXPECT_EQ(l.athleteById(5), nullptr);
    // Aggregators only come into being through addResults.
    EXPECT_EQ(l.getNoOfAthleteAggs(), 0);
    EXPECT_EQ(l.getNoOfTeamAggs(), 0);
}

TEST_F(CupAthleteListTest, GettersOutOfRangeAnswerNothing) {
    const TCupAthleteList l = list();
    const TCupAthlete& anna = *l.getAthlete(0);
    EXPECT_EQ(l.getAthlete(-1), nullptr);
    EXPECT_EQ(l.getAthlete(4), nullptr);
    EXPECT_EQ(l.getCompetitionName(3), QString());
    EXPECT_EQ(l.getCustomColumnName(-1), QString());
    EXPECT_EQ(l.getAthAgg(0), nullptr);
    EXPECT_EQ(l.getTeamAgg(-1), nullptr);
    EXPECT_EQ(anna.getCustomColData(2), QString());
    // Past either end, a participation string answers "-", as for an event that was not attended,
    // rather than an empty string.
    EXPECT_EQ(anna.getCompetitionParticipationString(3), QStringLiteral("-"));
    EXPECT_EQ(anna.getCompetitionParticipationString(-1), QStringLiteral("-"));
    EXPECT_EQ(anna.getTeam(2), nullptr);
    // Before any addResults an athlete has no result slots at all.
    EXPECT_EQ(anna.getResult(0), nullptr);
    EXPECT_EQ(anna.getResultString(0), QString());
    EXPECT_EQ(anna.getResultString(-1), QString());
}

TEST_F(CupAthleteListTest, AthleteResultsGoToTheirAggregatorsSlotByAttempt) {
    TCupAthleteList l = list();
    // Carl's second attempt, marked empty by the id set on the next line.
    AssignedResultType empty = rank(9, 3, 2);
    empty.ResultID = 1;  // stands for "no result"
    // Athlete 77 is not a finisher, so rank 5 goes nowhere; Ben's rank 4 has attempt 0; Carl gets
    // attempt 1 and the empty attempt 2.
    l.addResults(
        table(false, {rank(1, 1, 1), rank(3, 1, 3), rank(2, 3), empty, rank(5, 77), rank(4, 2, 0)}),
        {501, QStringLiteral("Cup#Summe")}, ResultFormat::Default);
    l.addResults(table(false, {rank(8, 3)}), {502, QStringLiteral("Cup#Zweite")},
                 ResultFormat::Default);

    // Each non-team table adds one athlete aggregator, in the order of the calls, with the
    // provider id and name it was given.
    ASSERT_EQ(l.getNoOfAthleteAggs(), 2);
    EXPECT_EQ(l.getAthAgg(0)->providerId, 501);
    EXPECT_EQ(l.getAthAgg(1)->name, QStringLiteral("Cup#Zweite"));
    EXPECT_EQ(l.getNoOfTeamAggs(), 0);

    const TCupAthlete& anna = *l.getAthlete(0);
    // Attempts 1 and 3: the missing second one shows as "-".
    EXPECT_EQ(anna.getResultString(0), QStringLiteral("1,-,3"));
    EXPECT_EQ(anna.getNoOfResults(), 1);
    // The attempt count follows the highest attempt number, 3, even though attempt 2 is missing.
    EXPECT_EQ(anna.getResult(0)->getNoOfAttempts(), 3);
    // An empty result leaves its attempt without a result.
    const TCupAthlete& carl = *l.getAthlete(2);
    EXPECT_EQ(carl.getResultString(0), QStringLiteral("2,-"));
    // Carl's second slot holds the result of aggregator 502.
    EXPECT_EQ(carl.getResultString(1), QStringLiteral("8"));
    // A result without an attempt number is the first attempt.
    EXPECT_EQ(l.getAthlete(1)->getResultString(0), QStringLiteral("4"));
    // Dana has no result of the first aggregator and none of the second: no slot at all.
    EXPECT_EQ(l.getAthlete(3)->getNoOfResults(), 0);
    // Only the second aggregator has a result for Carl; Anna's slots stop at the first.
    EXPECT_EQ(carl.getNoOfResults(), 2);
    EXPECT_EQ(anna.getResult(1), nullptr);
}

// Dana's only result comes from the third aggregator, so her slots are filled with null up to
// index 2.
TEST_F(CupAthleteListTest, ASlotGrowsWithEmptySlotsBeforeIt) {
    TCupAthleteList l = list();
    l.addResults(table(false, {rank(1, 1)}), {501, QString()}, ResultFormat::Default);
    // A table with no results still adds an aggregator, which puts 503 at index 2.
    l.addResults(table(false, {}), {502, QString()}, ResultFormat::Default);
    l.addResults(table(false, {rank(6, 4)}), {503, QString()}, ResultFormat::Default);
    const TCupAthlete& dana = *l.getAthlete(3);
    EXPECT_EQ(dana.getNoOfResults(), 3);
    EXPECT_EQ(dana.getResult(0), nullptr);
    EXPECT_EQ(dana.getResult(1), nullptr);
    // A null slot gives an empty string, not "-".
    EXPECT_EQ(dana.getResultString(0), QString());
    EXPECT_EQ(dana.getResultString(2), QStringLiteral("6"));
}

TEST_F(CupAthleteListTest, TeamResultsReachEveryFinisherOfTheTeamAndTheFirstTableSortsTeams) {
    TCupAthleteList l = list();
    // Team 60 ("Lauf") is better than team 50 ("3a"); results with no or two team ids and
    // of a team without finishers are left out.
    l.addResults(table(true, {teamRank(2, {50}), teamRank(1, {60}), teamRank(1, {}),
                              teamRank(1, {50, 60}), teamRank(3, {70})}),
                 {601, QStringLiteral("Cup#Team")}, ResultFormat::Default);
    // A team table adds a team aggregator only; the count of athlete aggregators stays at zero.
    ASSERT_EQ(l.getNoOfTeamAggs(), 1);
    EXPECT_EQ(l.getTeamAgg(0)->providerId, 601);
    EXPECT_EQ(l.getNoOfAthleteAggs(), 0);

    const TCupAthlete& anna = *l.getAthlete(0);
    EXPECT_EQ(anna.getTeam(0)->name(), QStringLiteral("Lauf")) << "the best team first";
    EXPECT_EQ(anna.getTeam(0)->getResultString(0), QStringLiteral("1"));
    EXPECT_EQ(anna.getTeam(1)->getResultString(0), QStringLiteral("2"));
    // Ben has only team 60 and gets its rank 1; Dana has only team 50 and gets its rank 2.
    EXPECT_EQ(l.getAthlete(1)->getTeam(0)->getResultString(0), QStringLiteral("1"));
    EXPECT_EQ(l.getAthlete(3)->getTeam(0)->getResultString(0), QStringLiteral("2"));
    EXPECT_EQ(anna.getNoOfResults(), 0) << "team results are not the athlete's";
    // Both of Anna's teams have a result; Carl has no team, so his count is 0.
    EXPECT_EQ(anna.getNoOfTeamsWithResults(), 2);
    EXPECT_EQ(l.getAthlete(2)->getNoOfTeamsWithResults(), 0);

    // A second team table does not sort again: team 50 now leads it, the order stays.
    l.addResults(table(true, {teamRank(1, {50}), teamRank(5, {60})}),
                 {602, QStringLiteral("Cup#Team2")}, ResultFormat::Default);
    // The team order set by the first team table stays as it is.
    EXPECT_EQ(anna.getTeam(0)->name(), QStringLiteral("Lauf"));
    // The second team aggregator fills slot 1 of each team: Lauf gets the 5 that table gave team
    // 60.
    EXPECT_EQ(anna.getTeam(0)->getResultString(1), QStringLiteral("5"));
}

TEST(CupResultTest, TheFirstResultIsUngWithoutAFirstAttempt) {
    // A result holder with an empty name and the default format, before any attempt is added.
    TCupResult result(QString(), ResultFormat::Default);
    EXPECT_EQ(result.getFirstResult().Type_, ResultValueType::Info);
    EXPECT_EQ(result.getFirstResult().Info, ResultInfo::ung);
    EXPECT_EQ(result.getResultString(), QString());
    // A result for attempt 2 alone leaves the first result at ung, and the empty first attempt
    // shows as "-" in front of it.
    result.addResult(rank(3, 1, 2));
    EXPECT_EQ(result.getFirstResult().Info, ResultInfo::ung);
    EXPECT_EQ(result.getResultString(), QStringLiteral("-,3"));
    result.addResult(rank(2, 1, 1));
    // Once attempt 1 is added, it becomes the first result.
    EXPECT_EQ(result.getFirstResult().Rank, 2);
    // A later result of the same attempt takes its place.
    result.addResult(rank(1, 1, 1));
    EXPECT_EQ(result.getResultString(), QStringLiteral("1,3"));
}

// Team order when the first team aggregator has no comparable result for some teams: teams
// with a real result first, best first; the others keep their order behind them.
TEST(CupTeamOrderTest, TeamsWithoutAComparableFirstResultComeLast) {
    // An info result, a disqualification, given as the first attempt; it has no rank to compare.
    AssignedResultType disq;
    disq.Type_ = ResultValueType::Info;
    disq.Info = ResultInfo::disq;
    disq.Attempt = 1;
    disq.ResultID = 200;
    struct Case {
        const char* what;
        // per team in answer order: the rank of its first result, 0 for none, -1 for "disq"
        std::vector<int> firstResults;
        QStringList expected;
    };
    // Traced for "mixed": T3 (rank 2) and T1 (rank 5) move to the front, best first, then T0
    // (disq) and T2 (no result) follow in their old order.
    const std::vector<Case> cases{
        {"ranks", {3, 1, 2}, {"T1", "T2", "T0"}},
        {"no result before a result", {0, 2}, {"T1", "T0"}},
        {"info before a result", {-1, 4}, {"T1", "T0"}},
        {"no result and info stay as they are", {0, -1, 0}, {"T0", "T1", "T2"}},
        {"mixed", {-1, 5, 0, 2}, {"T3", "T1", "T0", "T2"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new athlete, so the teams of one case never mix with those of
        // another.
        TCupAthlete athlete(1, QString(), QString(), 0, 0);
        for (std::size_t i = 0; i < c.firstResults.size(); ++i) {
            // addTeam gives back the team it added; the team's id is its position and its name is
            // "T" plus that position.
            TCupTeam& team = athlete.addTeam(int(i), QStringLiteral("T%1").arg(i));
            const int value = c.firstResults[i];
            // Every result goes into slot 0, the one the team sort compares, and a team with value
            // 0 gets no result at all.
            if (value > 0)
                team.addResult(0, rank(value, 0), QString(), ResultFormat::Default);
            else if (value < 0)
                team.addResult(0, disq, QString(), ResultFormat::Default);
        }
        // The sort is called on the athlete directly here, with no list and no result table.
        athlete.SortTeams();
        QStringList order;
        for (int i = 0; i < athlete.getNoOfTeams(); ++i)
            order << athlete.getTeam(i)->name();
        EXPECT_EQ(order, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace plj::client
