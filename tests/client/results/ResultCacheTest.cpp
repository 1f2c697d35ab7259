/*
 * Tests TResultCache, which turns a participant list and stored results into heats of rows with
 * one cell per attempt. It tracks typing, pending stores, refusals and warnings, and keeps that
 * state across reloads. The helpers build athletes, distance results and participant lists, and
 * the fixture records every (row, attempt) notification the cache sends. The German locale fixture
 * makes values print as "4,50m". The last two tests cover TResultTableList, which maps heat and
 * position to an overall row index, and ResultStoreQueue, which lets one store out at a time.
 */
#include "client/results/TResultCache.h"

#include <gtest/gtest.h>

#include "GermanLocale.h"
#include "client/results/ResultStoreQueue.h"
#include "client/results/TResultTableList.h"

namespace plj::client {
namespace {

using Kind = ws::ResultValueType;
using Assignment = ws::ResultAssignmentType;

// The surname is always "Muster", so getNameOf yields e.g. "Carl Muster"; a team is attached only
// for a nonzero id and is named "Team <id>".
ws::AthleteType athlete(int id, const QString& name, std::vector<int> bibs = {}, int team = 0) {
    ws::AthleteType a;
    a.AthleteID = id;
    a.Name = ws::AthleteNameType{name, QStringLiteral("Muster")};
    a.Bib = std::move(bibs);
    if (team != 0) {
        a.Team = ws::TeamType{};
        a.Team->TeamID = team;
        a.Team->Name = QStringLiteral("Team %1").arg(team);
    }
    return a;
}

ws::ResultType metres(double m) {
    ws::ResultType r;
    r.Type_ = Kind::Distance;
    r.DistanceInMeter = m;
    return r;
}

// The ResultID is derived from athlete and attempt, e.g. athlete 14, attempt 4 gives 1000 + 140 +
// 4 = 1144.
ws::AssignedResultType stored(int athleteId, int attempt, double m) {
    ws::AssignedResultType r;
    static_cast<ws::ResultType&>(r) = metres(m);
    r.AthleteId = athleteId;
    r.Attempt = attempt;
    r.ResultID = 1000 + athleteId * 10 + attempt;
    return r;
}

// A participant list of athletes: per heat the athletes in order, each with version 1.
ws::getDisciplinParticipantsResponse listOf(
    const std::vector<std::pair<int, std::vector<ws::AthleteType>>>& heats, int version = 5) {
    ws::getDisciplinParticipantsResponse list;
    list.ListVersion = version;
    for (const auto& [heat, athletes] : heats) {
        ws::HeatParticipantsType h;
        h.HeatNo = heat;
        for (const ws::AthleteType& a : athletes)
            h.VersionedParticipants.push_back(ws::VersionedParticipantsType{1, a, std::nullopt});
        list.HeatList.push_back(h);
    }
    return list;
}

class ResultCacheTest : public GermanLocale {
protected:
    std::unique_ptr<TResultCache> make(Assignment assignment = Assignment::byAthleteOrTeam,
                                       int attempts = 3,
                                       ResultFormat format = ResultFormat::Default,
                                       std::optional<QList<int>> heights = std::nullopt,
                                       bool team = false) {
        // Every notification the cache raises lands in `notifications`, so a test can count the
        // repaints one action causes.
        return std::make_unique<TResultCache>(
            7, std::move(heights), 0, format,
            [this](int row, int attempt) { notifications.emplace_back(row, attempt); }, attempts,
            QString(), Kind::Distance, assignment, team);
    }
    std::vector<std::pair<int, int>> notifications;
};

TEST_F(ResultCacheTest, FillingListsEveryParticipantUnderItsHeatWithOneNotification) {
    auto cache = make();
    const auto list = listOf({{1, {athlete(11, "Anna"), athlete(12, "Ben")}},
                              {3, {athlete(13, "Carl"), athlete(14, "Dora")}}});
    // Dora has a result for an attempt the discipline does not have.
    cache->fill(list, {stored(11, 2, 4.5), stored(14, 1, 3.0), stored(14, 4, 3.9)});
    // Filling the whole list raises a single notification rather than one per row or cell.
    EXPECT_EQ(notifications, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(cache->listVersion(), 5);
    // Heats 1 and 3 were given, and the count is 3: the empty heat 2 between them counts and
    // reports zero rows.
    EXPECT_EQ(cache->getNoOfHeats(), 3);
    EXPECT_EQ(cache->getHeatRowCount(1), 2);
    EXPECT_EQ(cache->getHeatRowCount(2), 0);
    EXPECT_EQ(cache->getNameOf(3, 1), QStringLiteral("Carl Muster"));
    EXPECT_EQ(cache->getNameOf(3, 3), QString());
    EXPECT_EQ(cache->getStatusOf(1, 1, 2), CellStatus::Committed);
    EXPECT_EQ(cache->getTextOf(1, 1, 2), QStringLiteral("4,50m"));
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Empty);
    EXPECT_FALSE(cache->hasUncommitedChanges());

    // The row with the stray attempt is still listed, without cells, and refuses typing.
    ASSERT_NE(cache->row(3, 2), nullptr);
    // Dora's stored attempt 4 exceeds the three attempts of make(), so her row keeps its place but
    // has no cells. It refuses both typing and incoming changes.
    EXPECT_TRUE(cache->row(3, 2)->cellsDropped);
    EXPECT_TRUE(cache->row(3, 2)->cells.empty());
    EXPECT_FALSE(cache->beginEdit(3, 2, QStringLiteral("3,1"), 1));
    EXPECT_FALSE(cache->addChange(14, 1, metres(3.1)));
    EXPECT_EQ(cache->pendingChangeCount(), 0);
    // Attempts and rows out of range answer neutrally everywhere.
    for (const auto& [heat, position, attempt] :
         {std::tuple{1, 1, 0}, {1, 1, 4}, {1, 9, 1}, {9, 1, 1}, {-1, 1, 1}}) {
        EXPECT_EQ(cache->getStatusOf(heat, position, attempt), CellStatus::Empty);
        EXPECT_FALSE(cache->beginEdit(heat, position, QStringLiteral("1"), attempt));
        EXPECT_EQ(cache->getErrMsg(heat, position, attempt), QString());
    }
    EXPECT_EQ(cache->getListItemVersion(9, 1), 0);
    EXPECT_EQ(cache->getAthleteIdOfRow(1, 3), 0);
    EXPECT_TRUE(cache->getBibsOfRow(1, 3).empty());
}

TEST_F(ResultCacheTest, TypingTracksTheCellAndTheStoredTextRestoresItsStatus) {
    auto cache = make();
    cache->fill(listOf({{1, {athlete(11, "Anna")}}}), {stored(11, 1, 4.5)});
    ASSERT_TRUE(cache->beginEdit(1, 1, QStringLiteral("4,6"), 1));
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Edited);
    EXPECT_TRUE(cache->hasUncommitedChanges());
    // editAttempt is zero-based, so typing in attempt 1 records 0; after cancelEdit it reads -1.
    EXPECT_EQ(cache->getResultTable(1).editAttempt, 0);
    EXPECT_EQ(cache->getResultTable(1).editText, QStringLiteral("4,6"));
    cache->beginEdit(1, 1, QStringLiteral("4,7"), 1);
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Edited);
    // Typing back the stored text "4,50m" counts as no change, so the cell returns to Committed.
    cache->beginEdit(1, 1, QStringLiteral("4,50m"), 1);
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Committed);
    EXPECT_FALSE(cache->hasUncommitedChanges());
    notifications.clear();
    cache->cancelEdit();
    EXPECT_EQ(notifications, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(cache->getResultTable(1).editAttempt, -1);
}

// Stores of one cell may overlap; what the grid shows after a reload must be the latest change
// of every attempt, and a refusal must stay visible.
TEST_F(ResultCacheTest, PendingChangesSurviveReloadsLatestFirstAndRefusalsStayMarked) {
    auto cache = make();
    const auto list = listOf({{1, {athlete(11, "Anna"), athlete(12, "Ben")}}});
    cache->fill(list, {});
    // Each accepted change makes its cell Sent until a confirmation or a reload.
    ASSERT_TRUE(cache->addChange(11, 1, metres(4.1)));
    ASSERT_TRUE(cache->addChange(11, 1, metres(4.2)));
    ASSERT_TRUE(cache->addChange(11, 2, metres(4.3)));
    ASSERT_TRUE(cache->addChange(12, 1, metres(3.3)));
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Sent);
    cache->setError(12, 1, QStringLiteral("Ungültiger Ergebniswert"));

    // A reload with no stored results keeps the unconfirmed changes. Cell 11/1 shows 4,20m, the
    // later of its two changes, and the refused cell 12/1 keeps its error.
    cache->fill(list, {});
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Unsaved);
    EXPECT_EQ(cache->getTextOf(1, 1, 1), QStringLiteral("4,20m"));
    EXPECT_EQ(cache->getStatusOf(1, 1, 2), CellStatus::Unsaved);
    EXPECT_EQ(cache->getStatusOf(1, 2, 1), CellStatus::Error);
    EXPECT_EQ(cache->getErrMsg(1, 2, 1), QStringLiteral("Ungültiger Ergebniswert"));
    EXPECT_EQ(TResultCache::statusText(CellStatus::Error, cache->getErrMsg(1, 2, 1)),
              QStringLiteral("Fehler: Ungültiger Ergebniswert"));

    // One confirmation of the cell settles both of its changes, and only those.
    notifications.clear();
    // The confirmation settles both changes of cell 11/1, so four pending changes drop to two:
    // 11/2 and 12/1.
    cache->changeCommitted(11, 1, metres(4.2));
    EXPECT_EQ(cache->pendingChangeCount(), 2);
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Committed);
    EXPECT_EQ(notifications, (std::vector<std::pair<int, int>>{{1, 0}}));
    // Confirming with no result shows the cell as "-" and Committed.
    cache->changeCommitted(11, 2, std::nullopt);  // a removal confirmed
    EXPECT_EQ(cache->getTextOf(1, 1, 2), QStringLiteral("-"));
    EXPECT_EQ(cache->getStatusOf(1, 1, 2), CellStatus::Committed);
    cache->fill(list, {stored(11, 1, 4.2)});
    EXPECT_EQ(cache->getStatusOf(1, 1, 1), CellStatus::Committed);
    // Stored results do not clear the refusal of cell 12/1, which has none.
    EXPECT_EQ(cache->getStatusOf(1, 2, 1), CellStatus::Error);
}

TEST_F(ResultCacheTest, ParticipantsAreFoundByBibLaneOrTeamAsTheAssignmentSays) {
    const auto list =
        listOf({{1, {athlete(11, "Anna", {5, 6})}},
                {2, {athlete(12, "Ben", {7}), athlete(13, "Carl"), athlete(14, "Dora", {8})}}});
    auto byBib = make(Assignment::byBib);
    byBib->fill(list, {});
    // Bib 6 is Anna's second bib and still finds her row in heat 1, position 1.
    EXPECT_TRUE(byBib->addChange(6, 1, metres(2.0)));
    EXPECT_EQ(byBib->getStatusOf(1, 1, 1), CellStatus::Sent);
    EXPECT_FALSE(byBib->addChange(11, 1, metres(2.0))) << "an athlete id is no bib";
    EXPECT_FALSE(byBib->addChange(0, 1, metres(2.0)));

    auto byLane = make(Assignment::byLane);
    byLane->fill(list, {});
    // In lane assignment the number is heat × kLaneFactor + position; heat 2, position 3 is Dora,
    // athlete 14. Position 4 does not exist in heat 2, so that change is refused.
    EXPECT_TRUE(byLane->addChange(2 * TResultCache::kLaneFactor + 3, 1, metres(9.9)));
    EXPECT_EQ(byLane->getStatusOf(2, 3, 1), CellStatus::Sent);
    EXPECT_EQ(byLane->getAthleteIdOfRow(2, 3), 14);
    EXPECT_FALSE(byLane->addChange(2 * TResultCache::kLaneFactor + 4, 1, metres(9.9)));

    // In a team discipline athletes stand for their team; athletes without one are left out.
    auto teams = make(Assignment::byAthleteOrTeam, 1, ResultFormat::Default, std::nullopt, true);
    ws::TeamWithAthletesType relay;
    relay.Team = athlete(0, "", {}, 40).Team;
    relay.Athletes = {athlete(21, "Eva", {31}, 40), athlete(22, "Finn", {32}, 40)};
    ws::AssignedResultType teamResult = stored(0, 1, 50.0);
    teamResult.TeamId = {40};
    // The relay row for team 40 enters with list item version 3, and Eva's athlete row with
    // version 8 joins it. The heat keeps one row whose version reads 8, and Gabi, who has no team,
    // is not added.
    teams->addTeamRow(1, relay, 3, true, {31, 32}, {teamResult});
    teams->addAthleteRow(1, athlete(21, "Eva", {31}, 40), 8, true, {31}, {});
    teams->addAthleteRow(1, athlete(23, "Gabi"), 1, true, {}, {});
    EXPECT_EQ(teams->getHeatRowCount(1), 1);
    EXPECT_EQ(teams->getListItemVersion(1, 1), 8);
    EXPECT_EQ(teams->getNameOf(1, 1), QStringLiteral("Team 40"));
    EXPECT_EQ(teams->getStatusOf(1, 1, 1), CellStatus::Committed);
    // In a team discipline the number sent with a change is the team id.
    EXPECT_TRUE(teams->addChange(40, 1, metres(49.0)));
}

TEST_F(ResultCacheTest, ListFormatsWarnAboutValuesNotOnTheDisciplinesList) {
    struct Case {
        ResultFormat format;
        double value;
        bool warns;
    };
    // With Heights, 1.25 matches the list entry 125 and passes, while 1.27 matches nothing and
    // warns. TargetPoints warns for 1.27 too, and Default never warns.
    const QList<int> heights{120, 125, 130};
    for (const Case& c :
         {Case{ResultFormat::Heights, 1.25, false}, Case{ResultFormat::Heights, 1.27, true},
          Case{ResultFormat::TargetPoints, 1.27, true}, Case{ResultFormat::Default, 1.27, false}}) {
        auto cache = make(Assignment::byAthleteOrTeam, 3, c.format, heights);
        cache->fill(listOf({{1, {athlete(11, "Anna")}}}), {stored(11, 1, c.value)});
        EXPECT_EQ(cache->getStatusOf(1, 1, 1) == CellStatus::Warning, c.warns) << c.value;
        // The second attempt checks that a confirmed change is judged like a stored result, and
        // that a warning carries a message.
        cache->addChange(11, 2, metres(c.value));
        cache->changeCommitted(11, 2, metres(c.value));
        EXPECT_EQ(cache->getStatusOf(1, 1, 2) == CellStatus::Warning, c.warns) << c.value;
        EXPECT_EQ(cache->getErrMsg(1, 1, 2).isEmpty(), !c.warns);
    }
}

TEST_F(ResultCacheTest, AParseErrorStaysOnItsCellWhenTheRowsBibsChange) {
    auto cache = make(Assignment::byBib);
    cache->fill(listOf({{1, {athlete(11, "Anna"), athlete(12, "Ben")}}}), {});
    // Marks heat 1, position 2, attempt 1 with the rejected text "abc" and its message.
    cache->markParseError(1, 2, 1, QStringLiteral("abc"),
                          QStringLiteral("Kein gültiges Ergebnisformat"));
    // Bibs were assigned meanwhile: the reload must not lose the mark.
    cache->fill(listOf({{1, {athlete(11, "Anna", {1}), athlete(12, "Ben", {2})}}}), {});
    EXPECT_EQ(cache->getStatusOf(1, 2, 1), CellStatus::Error);
    EXPECT_EQ(cache->getTextOf(1, 2, 1), QStringLiteral("abc"));
    EXPECT_TRUE(cache->hasUncommitedChanges());
    // The edit, the change by bib 2 and its confirmation clear the mark. After the reload the cell
    // is Committed and nothing counts as uncommitted.
    cache->beginEdit(1, 2, QStringLiteral("3,5"), 1);
    cache->addChange(2, 1, metres(3.5));
    cache->changeCommitted(2, 1, metres(3.5));
    cache->fill(listOf({{1, {athlete(11, "Anna", {1}), athlete(12, "Ben", {2})}}}),
                {stored(12, 1, 3.5)});
    EXPECT_EQ(cache->getStatusOf(1, 2, 1), CellStatus::Committed);
    EXPECT_FALSE(cache->hasUncommitedChanges());
}

TEST(ResultTableListTest, RowsOfInterleavedHeatsKeepTheirPositions) {
    TResultTableList list;
    // Rows arrive with interleaved heats 2, 1, 2, 3, 1, so each heat's positions follow arrival
    // order, e.g. the second row of heat 1 sits at overall index 4.
    for (int heat : {2, 1, 2, 3, 1})
        list.addItem(heat, std::make_unique<TResultRow>());
    EXPECT_EQ(list.getHeatCount(), 3);
    EXPECT_EQ(list.getHeatRowCount(2), 2);
    EXPECT_EQ(list.getHeatRowCount(5), 0);
    // (heat, position) -> overall index, and back.
    const std::vector<std::tuple<int, int, int>> cases{
        {2, 1, 0}, {1, 1, 1}, {2, 2, 2}, {3, 1, 3}, {1, 2, 4}};
    for (const auto& [heat, position, index] : cases) {
        EXPECT_EQ(list.getIndex(heat, position), index) << heat << "/" << position;
        EXPECT_EQ(list.getRowForIndex(index), position);
        EXPECT_EQ(list.heatOf(index), heat);
        EXPECT_EQ(list.getHeatItem(heat, position), list.getItem(index));
    }
    // Position 0, a position past the heat's rows, an unknown heat and heat -1 all give -1.
    for (const auto& [heat, position] : {std::pair{1, 0}, {1, 3}, {4, 1}, {-1, 1}})
        EXPECT_EQ(list.getIndex(heat, position), -1) << heat << "/" << position;
    // An index past the last row gives position 0, and -1 gives no item.
    EXPECT_EQ(list.getRowForIndex(5), 0);
    EXPECT_EQ(list.getItem(-1), nullptr);
    list.clear();
    EXPECT_EQ(list.getIndex(2, 1), -1);
    // After clear the heat count is -1, not 0.
    EXPECT_EQ(list.getHeatCount(), -1);
}

TEST(ResultStoreQueueTest, StoresGoOutOneAtATimeInTheOrderMade) {
    ResultStoreQueue queue;
    const auto store = [](double m) {
        ResultStore s;
        s.athleteId = 11;
        s.attempt = 1;
        s.result = metres(m);
        return s;
    };
    // Only the first store into an idle queue returns true and may go out at once; later ones
    // wait.
    EXPECT_TRUE(queue.enqueue(store(1.0)));
    EXPECT_FALSE(queue.enqueue(store(2.0)));
    EXPECT_FALSE(queue.enqueue(store(3.0)));
    ResultStore next;
    // Each finished hands over the oldest waiting store: 2.0 first, then 3.0.
    ASSERT_TRUE(queue.finished(next));
    EXPECT_EQ(next.result->DistanceInMeter, 2.0);
    ASSERT_TRUE(queue.finished(next));
    EXPECT_EQ(next.result->DistanceInMeter, 3.0);
    EXPECT_TRUE(queue.busy());
    // With nothing waiting, finished returns false and the queue is no longer busy.
    EXPECT_FALSE(queue.finished(next));
    EXPECT_FALSE(queue.busy());
    EXPECT_TRUE(queue.enqueue(store(4.0)));
    queue.enqueue(store(5.0));
    // dropWaiting discards 5.0, so finishing 4.0 has no store to hand over.
    queue.dropWaiting();
    EXPECT_FALSE(queue.finished(next));
}

}  // namespace
}  // namespace plj::client
