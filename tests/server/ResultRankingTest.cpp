// Results by lane, finish orders captured by bib, and the checks result entry and the analysis
// run over a discipline's results, on the real server.
#include <gtest/gtest.h>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Every test in this suite talks to the running server through the fixture's server member,
// building a fresh client from its base URL and its own event, so tests share no data through the
// client.
class ResultRankingTest : public ServerTestSuite<ResultRankingTest> {};

using Entry = ParticipantBuilder::Entry;

// Builds a result whose value is a place: only Type_ and Rank are set, and every other field of
// ResultType keeps its default, so the same helper serves finish orders in any discipline.
ResultType rank(int n) {
    ResultType r;
    r.Type_ = ResultValueType::Rank;
    r.Rank = n;
    return r;
}

// Reads the server's bib ranking for one attempt, which defaults to 1, and reduces each entry to a
// (rank, bib) pair in the order the server returns them, so a whole finish order compares as one
// vector.
std::vector<std::pair<int, int>> ranking(TestClient& c, int disciplineId, int attempt = 1) {
    std::vector<std::pair<int, int>> out;
    for (const BibRankType& r : c.drs().getBibRanking(disciplineId, attempt))
        out.emplace_back(r.Rank, r.AssignedBib);
    return out;
}

}  // namespace

TEST_F(ResultRankingTest, ALaneOfAHeatNamesItsParticipantAndAnEmptyLaneIsRefused) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Bahnen"));
    ParticipantBuilder p(e);
    const DisciplinType sprint = e.discipline(QStringLiteral("50 m"));
    const int a = p.athlete(QStringLiteral("Ida"), QStringLiteral("Roth")).AthleteID;
    const int b = p.athlete(QStringLiteral("Emil"), QStringLiteral("Kuhn")).AthleteID;
    const int d = p.athlete(QStringLiteral("Nele"), QStringLiteral("Graf")).AthleteID;
    p.enter(sprint.DisciplinID, a, 1);
    p.enter(sprint.DisciplinID, b, 1);
    p.enter(sprint.DisciplinID, d, 2);

    // Bib 0 and zero athlete and team ids leave the lane as the only way the participant is named;
    // every store is a distance for attempt 1.
    const auto byLane = [&](int heat, int lane, double value) {
        return c.das().setResult(sprint.DisciplinID, 0, LaneHeatType{heat, lane}, 0, 0,
                                 ParticipantBuilder::distance(value), 1);
    };
    // Lanes count from 1 in the order participants were entered into a heat: heat 1 holds a and
    // then b, so lane 2 of heat 1 is b and lane 1 of heat 2 is d.
    EXPECT_EQ(byLane(1, 2, 8.5).AthleteTeamIDret, b);
    EXPECT_EQ(byLane(2, 1, 9.0).AthleteTeamIDret, d);
    EXPECT_EQ(byLane(1, 2, 8.4).AthleteTeamIDret, b) << "a second store changes the result";
    // Lane 3 of heat 1 and lane 2 of heat 2 lie past the last participant, heat 3 has nobody, and
    // lane 0 is below the first lane; each is refused with fault 253.
    for (const auto& [heat, lane] : {std::pair{1, 3}, {2, 2}, {3, 1}, {1, 0}})
        EXPECT_EQ(faultId([&] { byLane(heat, lane, 7.0); }), 253) << heat << "/" << lane;
    // a has no result because lane 1 of heat 1 was never written, b holds only the later 8.4, and
    // none of the refused stores left a row.
    EXPECT_EQ(p.results(sprint.DisciplinID), (std::vector<Entry>{{b, 1, 8.4}, {d, 1, 9.0}}));
}

TEST_F(ResultRankingTest, AFinishOrderByBibKeepsTiesAndShiftsWithoutMergingPlaces) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Zieleinlauf"));
    ParticipantBuilder p(e);
    const DisciplinType run = p.bibDiscipline(QStringLiteral("Crosslauf"), 0, false, 1);
    const int a = p.athlete(QStringLiteral("Jan"), QStringLiteral("Wolf"), {7}).AthleteID;
    p.athlete(QStringLiteral("Mia"), QStringLiteral("Lang"), {12});
    p.athlete(QStringLiteral("Ben"), QStringLiteral("Ott"), {15});
    p.athlete(QStringLiteral("Lea"), QStringLiteral("Beck"), {9});
    const auto place = [&](int bib, int n) {
        // The false flag after the bib, the empty lane and the zero athlete and team ids make the
        // bib the only way the participant is named, always for attempt 1.
        return c.das().setResult(run.DisciplinID, bib, false, std::nullopt, 0, 0, rank(n), 1);
    };
    place(7, 1);
    place(12, 2);
    place(15, 2);  // a tie
    // Nobody was entered into the discipline, yet the rank of bib 9 is stored and shows up in the
    // finish order below; the response only carries the warning.
    const setResultResponse late = place(9, 4);
    EXPECT_TRUE(late.NotAParticipantWarning);
    // The order runs by rank, and the two bibs tied on place 2 keep that place together instead of
    // being split into 2 and 3.
    EXPECT_EQ(ranking(c, run.DisciplinID),
              (std::vector<std::pair<int, int>>{{1, 7}, {2, 12}, {2, 15}, {4, 9}}));
    // Every place was stored for attempt 1, so attempt 2 has no finish order.
    EXPECT_TRUE(ranking(c, run.DisciplinID, 2).empty());

    // A rank inserted above rank 2 moves it and everything behind it back.
    c.das().shiftRanking(run.DisciplinID, 1, 2, 1);
    // With attempt 1, start rank 2 and offset +1, every rank from 2 on grows by one: 2, 2 and 4
    // become 3, 3 and 5, and rank 1 stays.
    EXPECT_EQ(ranking(c, run.DisciplinID),
              (std::vector<std::pair<int, int>>{{1, 7}, {3, 12}, {3, 15}, {5, 9}}));
    // Deleting the tied rank 3 of two bibs moves the following ranks forward by two; the two
    // deleted places go instead of sharing a place with the one that moves up.
    c.das().shiftRanking(run.DisciplinID, 1, 5, -2);
    // Start rank 5 and offset -2 move rank 5 to 3; places 3 and 4, which it now passes over, are
    // dropped, so bibs 12 and 15 go.
    EXPECT_EQ(ranking(c, run.DisciplinID), (std::vector<std::pair<int, int>>{{1, 7}, {3, 9}}));
    // Moving the first rank forward would leave no place for it.
    c.das().shiftRanking(run.DisciplinID, 1, 1, -1);
    // Offset -1 from rank 1 would put bib 7 on place 0, so its entry is dropped, while bib 9 moves
    // from 3 to 2.
    EXPECT_EQ(ranking(c, run.DisciplinID), (std::vector<std::pair<int, int>>{{2, 9}}));

    // In a discipline holding results by athlete a rank entered by bib shows the athlete's bib.
    const DisciplinType sprint = e.discipline(QStringLiteral("Sprint"));
    // The athlete holding bib 7 was never entered into this discipline; the rank is still stored
    // for them.
    c.das().setResult(sprint.DisciplinID, 7, false, std::nullopt, 0, 0, rank(1), 1);
    EXPECT_EQ(ranking(c, sprint.DisciplinID), (std::vector<std::pair<int, int>>{{1, 7}}));
    // The same stored rank appears once as bib 7 in the ranking and once as athlete a in the
    // result table.
    EXPECT_EQ(c.drs().getResultTable(sprint.DisciplinID).Results.at(0).AthleteId, a);
    // Reading and shifting a ranking both refuse an unknown discipline id with fault 13.
    EXPECT_EQ(faultId([&] { c.drs().getBibRanking(999999, 1); }), 13);
    EXPECT_EQ(faultId([&] { c.das().shiftRanking(999999, 1, 1, 1); }), 13);
}

TEST_F(ResultRankingTest, ARankHeldByItsParticipantKeepsTheBibItWasEnteredWith) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Eingegebene Startnummer"));
    ParticipantBuilder p(e);
    const int m10 = e.ageClass(QStringLiteral("M10")).AgeClassID;
    const DisciplinType sprint = e.discipline(QStringLiteral("Sprint"), 0, QStringLiteral("Rank"));
    const DisciplinType relay = e.discipline(QStringLiteral("Staffel"), m10, QStringLiteral("Rank"),
                                             QStringLiteral("Default"), true, 1);
    const int team = p.team(QStringLiteral("4a"), m10).TeamID;
    const int a = p.athlete(QStringLiteral("Jan"), QStringLiteral("Wolf"), {5, 6}).AthleteID;
    p.athlete(QStringLiteral("Mia"), QStringLiteral("Lang"), {8}, team);
    const auto place = [&](int disciplineId, int bib, int n) {
        // Unlike the finish-order test, the flag after the bib is true here, and the entered bib
        // is the one the ranking reports afterwards.
        return c.das().setResult(disciplineId, bib, true, std::nullopt, 0, 0, rank(n), 1);
    };
    // The athlete's second bib, not the first, is what the finish order shows.
    EXPECT_EQ(place(sprint.DisciplinID, 6, 2).AthleteTeamIDret, a);
    EXPECT_EQ(ranking(c, sprint.DisciplinID), (std::vector<std::pair<int, int>>{{2, 6}}));
    // A team's place shows the member's bib it was entered with.
    EXPECT_EQ(place(relay.DisciplinID, 8, 1).AthleteTeamIDret, team);
    EXPECT_EQ(ranking(c, relay.DisciplinID), (std::vector<std::pair<int, int>>{{1, 8}}));

    // Entered again by id, the result has no entered bib: the athlete's first bib stands in.
    c.das().setResult(sprint.DisciplinID, 0, std::nullopt, a, 0, rank(3), 1);
    EXPECT_EQ(ranking(c, sprint.DisciplinID), (std::vector<std::pair<int, int>>{{3, 5}}));
    // Storing by bib 6 again replaces that same rank instead of adding a second entry, so the
    // ranking holds one pair.
    c.das().setResult(sprint.DisciplinID, 6, true, std::nullopt, 0, 0, rank(4), 1);
    EXPECT_EQ(ranking(c, sprint.DisciplinID), (std::vector<std::pair<int, int>>{{4, 6}}));
    // A shift keeps it.
    c.das().shiftRanking(sprint.DisciplinID, 1, 1, 1);
    EXPECT_EQ(ranking(c, sprint.DisciplinID), (std::vector<std::pair<int, int>>{{5, 6}}));
    // Removing the result removes its entered bib with it.
    c.das().setResult(sprint.DisciplinID, 6, true, std::nullopt, 0, 0, std::nullopt, 1);
    // A result of std::nullopt removes the result itself, so the ranking and the result table are
    // both empty afterwards.
    EXPECT_TRUE(ranking(c, sprint.DisciplinID).empty());
    EXPECT_TRUE(c.drs().getResultTable(sprint.DisciplinID).Results.empty());
}

TEST_F(ResultRankingTest, SeveralBibsOfOneParticipantWithDifferentResultsAreReported) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Mehrdeutig"));
    ParticipantBuilder p(e);
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Weitsprung"));
    const DisciplinType other = p.bibDiscipline(QStringLiteral("Dreisprung"));
    const int a = p.athlete(QStringLiteral("Tom"), QStringLiteral("Brandt"), {21, 22}).AthleteID;
    p.athlete(QStringLiteral("Eva"), QStringLiteral("Sommer"), {23});
    // For attempt 1, bibs 21 and 22 of the same athlete carry 3.10 and 3.40; this pair is the one
    // conflict the check should find.
    p.byBib(jump.DisciplinID, 21, 3.10, 1, false);
    p.byBib(jump.DisciplinID, 22, 3.40, 1, false);
    p.byBib(jump.DisciplinID, 21, 3.20, 2, false);
    p.byBib(jump.DisciplinID, 22, 3.20, 2, false);  // the same value: not ambiguous
    p.byBib(jump.DisciplinID, 23, 2.90, 1, false);
    // The other discipline has only bib 21, so one bib per athlete there gives the check nothing
    // to report.
    p.byBib(other.DisciplinID, 21, 7.10, 1, false);

    const CheckAmbiguousBibResultsResponse found =
        c.drs().checkAmbiguousBibResults({jump.DisciplinID, other.DisciplinID});
    // Only attempt 1 of jump is reported: attempt 2 has equal values, bib 23 is the only bib of
    // its athlete, and the other discipline has one bib.
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].Discipline->DisciplinID, jump.DisciplinID);
    EXPECT_EQ(found[0].Attempt, 1);
    EXPECT_EQ(found[0].Athlete->AthleteID, a);
    EXPECT_EQ(found[0].Competition->ID, e.event());
    ASSERT_EQ(found[0].AmbiguousBibResults.size(), 2U);
    // The conflicting entries are reported bib by bib: bib 21 first, and the second entry carries
    // the 3.40 stored under bib 22.
    EXPECT_EQ(found[0].AmbiguousBibResults[0].Bib, 21);
    EXPECT_DOUBLE_EQ(found[0].AmbiguousBibResults[1].Result->DistanceInMeter, 3.40);

    // Entering by bib the way result entry does settles it.
    p.byBib(jump.DisciplinID, 22, 3.40, 1, true);
    EXPECT_TRUE(c.drs().checkAmbiguousBibResults({jump.DisciplinID}).empty());
}

TEST_F(ResultRankingTest, MissingResultsAreListedPerHeatForProvidersOrTheWholeEvent) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Fehlende Ergebnisse"));
    ParticipantBuilder p(e);
    const DisciplinType throwing = e.discipline(QStringLiteral("Ballwurf"));
    const DisciplinType sprint = e.discipline(QStringLiteral("50 m"));
    const int a = p.athlete(QStringLiteral("Finn"), QStringLiteral("Horn")).AthleteID;
    const int b = p.athlete(QStringLiteral("Lena"), QStringLiteral("Busch")).AthleteID;
    const int d = p.athlete(QStringLiteral("Noah"), QStringLiteral("Arnold")).AthleteID;
    p.enter(throwing.DisciplinID, a, 1);
    p.enter(throwing.DisciplinID, b, 1);
    p.enter(throwing.DisciplinID, d, 2);
    p.enter(sprint.DisciplinID, a, 1);
    p.byAthlete(throwing.DisciplinID, a, 20.0, 2);
    p.byAthlete(sprint.DisciplinID, a, 9.0);

    // Flattens each missing-result entry into its discipline id, heat number and the ids of that
    // heat's athletes in the server's order, so both the order of the entries and the order of the
    // athletes within a heat are compared.
    const auto summary = [](const getMissingResultsResponse& list) {
        std::vector<std::vector<int>> out;
        for (const MissingResultType& m : list) {
            std::vector<int> row{m.Discipline->DisciplinID, m.HeatNo};
            for (const AthleteType& x : m.ParticipantGroup->Athletes)
                row.push_back(x.AthleteID);
            out.push_back(row);
        }
        return out;
    };
    // Both disciplines have three attempts: a threw only in the second (the first is still
    // missing) and ran only once.
    const std::vector<std::vector<int>> expected = {
        {throwing.DisciplinID, 1, a, b}, {throwing.DisciplinID, 2, d}, {sprint.DisciplinID, 1, a}};
    // Naming the disciplines with event 0 and naming only the event with an empty list give the
    // same listing, since both disciplines belong to that event.
    EXPECT_EQ(summary(c.drs().getMissingResults({throwing.DisciplinID, sprint.DisciplinID}, 0)),
              expected);
    EXPECT_EQ(summary(c.drs().getMissingResults({}, e.event())), expected);
    // With the sprint result of a removed, attempt 1 of the sprint is missing as well; the listing
    // for that discipline is the same one row as before.
    c.das().setResult(sprint.DisciplinID, 0, std::nullopt, a, 0, std::nullopt, 1);
    EXPECT_EQ(summary(c.drs().getMissingResults({sprint.DisciplinID}, 0)),
              (std::vector<std::vector<int>>{{sprint.DisciplinID, 1, a}}));
    // An unknown event id is refused with fault 203.
    EXPECT_EQ(faultId([&] { c.drs().getMissingResults({}, 999999); }), 203);
}
