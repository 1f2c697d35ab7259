// The automatic squad creation's preview: squads that mix large and small teams, existing
// squads filled towards the new squads' average, the rest spread under the maximum, and the
// guards for unlimited and degenerate limits.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "client/teams/SquadPreview.h"
#include "client/teams/TSquadCreateRequest.h"

namespace plj::client {
namespace {

using namespace plj::ws;

AgeClassType ageClass(int id, const QString& name) {
    AgeClassType a;
    a.AgeClassID = id;
    a.Name = name;
    return a;
}

const AgeClassType k3 = ageClass(3, QStringLiteral("Klasse 3"));
const AgeClassType k4 = ageClass(4, QStringLiteral("Klasse 4"));

// Teams of class 3 named after their size ("T9" has 9 athletes), ids from 100 on.
std::vector<TeamType> teamsOfSizes(const std::vector<int>& sizes, const AgeClassType& k = k3,
                                   int firstId = 100) {
    std::vector<TeamType> teams;
    for (int size : sizes) {
        TeamType t;
        t.TeamID = firstId++;
        t.Name = QStringLiteral("T%1").arg(size);
        t.NoOfAthletes = size;
        t.AgeClass = k;
        teams.push_back(t);
    }
    return teams;
}

// Each row as the sizes of its added teams.
std::vector<std::vector<int>> sizes(const std::vector<TSquadListItem>& rows) {
    std::vector<std::vector<int>> out;
    for (const TSquadListItem& r : rows) {
        std::vector<int> row;
        for (const TeamType& t : r.added)
            row.push_back(t.NoOfAthletes);
        out.push_back(row);
    }
    return out;
}

std::vector<TSquadListItem> preview(const std::vector<TeamType>& teams, int target, int maximum,
                                    const std::vector<SquadType>& squads = {}, bool fill = true) {
    return SquadPreview::compute({k3, k4}, teams, squads, {target, maximum, fill});
}

using Rows = std::vector<std::vector<int>>;

TEST(SquadPreviewTest, NewSquadsPairTheLargestWithTheSmallestAndTheRestIsSpread) {
    const auto teams = teamsOfSizes({6, 3, 9, 5, 8, 4, 7});
    // Pairs from both ends; the 6 left over joins the lightest row (all weigh 12: the first).
    EXPECT_EQ(sizes(preview(teams, 2, 0)), (Rows{{9, 3, 6}, {8, 4}, {7, 5}}));
    // At most 2 per squad: no room, so the heaviest row gives back its smallest team and one
    // more squad takes the two.
    EXPECT_EQ(sizes(preview(teams, 2, 2)), (Rows{{9}, {8, 4}, {7, 5}, {3, 6}}));
    // Target 3: the middle pick comes from the upper half of what remains.
    EXPECT_EQ(sizes(preview(teams, 3, 0)), (Rows{{6, 9, 3}, {5, 8, 4, 7}}));
}

TEST(SquadPreviewTest, TargetsOfOneAndUnlimitedAndSmallMaximaAreGuarded) {
    const auto teams = teamsOfSizes({5, 4, 3});
    // One team per squad, smallest first.
    EXPECT_EQ(sizes(preview(teams, 1, 0)), (Rows{{3}, {4}, {5}}));
    // Unlimited target: one squad with everything, or up to the maximum.
    EXPECT_EQ(sizes(preview(teams, 0, 0)), (Rows{{5, 4, 3}}));
    EXPECT_EQ(sizes(preview(teams, 0, 2)), (Rows{{5, 4}}));
    // A maximum below the target counts as the target.
    EXPECT_EQ(preview(teams, 2, 1).size(), preview(teams, 2, 2).size());

    // Whatever the limits: no empty squad, no team twice, never more than the maximum.
    const auto many = teamsOfSizes({9, 9, 8, 7, 7, 6, 5, 4, 4, 3, 2, 1});
    for (int target = 0; target <= 13; ++target) {
        for (int maximum : {0, 1, 2, 3, 5, 100}) {
            const auto rows = preview(many, target, maximum);
            std::set<int> seen;
            for (const TSquadListItem& r : rows) {
                EXPECT_FALSE(r.added.empty()) << target << "/" << maximum;
                const int limit = SquadPreviewLimits{target, maximum, true}.clamped().maximum;
                if (limit != 0) {
                    EXPECT_LE(r.teamCount(), limit) << target << "/" << maximum;
                }
                for (const TeamType& t : r.added)
                    EXPECT_TRUE(seen.insert(t.TeamID).second) << target << "/" << maximum;
            }
        }
    }
}

TEST(SquadPreviewTest, ExistingSquadsAreFilledOnlyBesideNewOnesAndOnlyTowardsTheirAverage) {
    auto teams = teamsOfSizes({9, 8, 2, 1, 5});
    // An existing squad of class 3 with one team of 4 athletes; the 5 is in it.
    SquadType existing;
    existing.SquadID = 50;
    existing.OrderIndex = 1;
    existing.AgeClass = k3;
    teams[4].SquadID = 50;
    existing.AssignedTeams = {teams[4]};
    existing.AssignedTeams[0].NoOfAthletes = 4;

    // Target 3 forms {2, 9, 1} (12 athletes); the squad (4 athletes) lacks 8 of that
    // average and takes the team nearest to it.
    auto rows = preview(teams, 3, 0, {existing});
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].action, TSquadListItem::Create);
    EXPECT_EQ(rows[1].action, TSquadListItem::Fill);
    EXPECT_EQ(sizes(rows), (Rows{{2, 9, 1}, {8}}));
    EXPECT_EQ(rows[1].teamIds(), (std::vector<int>{104, 101}));
    EXPECT_EQ(
        SquadPreview::rowTexts(rows[1]),
        (QStringList{QStringLiteral("1"), QStringLiteral("Klasse 3"), QStringLiteral("auffüllen"),
                     QStringLiteral("12"), QStringLiteral("T5(104)"), QStringLiteral("T8(101)")}));
    EXPECT_EQ(SquadPreview::rowTexts(rows[0]).mid(0, 3),
              (QStringList{QStringLiteral("Neu"), QStringLiteral("Klasse 3"),
                           QStringLiteral("anlegen")}));
    // Without the check box the 8 is spread into the new squad.
    EXPECT_EQ(sizes(preview(teams, 3, 0, {existing}, false)), (Rows{{2, 9, 1, 8}}));
    // No new squad formed: the average is 0, nothing is filled.
    rows = preview(teamsOfSizes({3}), 2, 0, {existing});
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].action, TSquadListItem::Create);
}

TEST(SquadPreviewTest, EachAgeClassIsPlannedOnItsOwnAndTheCheckedRowsBecomeTheRequest) {
    std::vector<TeamType> teams = teamsOfSizes({7, 6, 5, 5}, k3);
    const auto fours = teamsOfSizes({4, 3}, k4, 200);
    teams.insert(teams.end(), fours.begin(), fours.end());
    teams.push_back(teamsOfSizes({8}, k3, 300)[0]);
    teams.back().SquadID = 9;  // already in a squad: not planned
    const auto rows = preview(teams, 2, 8);
    ASSERT_EQ(rows.size(), 3U);
    // 23 pupils of class 3 in 4 teams: two squads, every team in one of them.
    EXPECT_EQ(sizes(rows), (Rows{{7, 5}, {6, 5}, {4, 3}}));
    EXPECT_EQ(rows[2].ageClassId(), 4);

    const TSquadCreateRequest request = TSquadCreateRequest::fromRows(rows, {true, false, true});
    EXPECT_EQ(request.kind, TSquadCreateRequest::Create);
    EXPECT_TRUE(request.fills.empty());
    EXPECT_EQ(request.newSquads, (std::vector<TSquadCreateRequest::Squad>{{0, 3, rows[0].teamIds()},
                                                                          {0, 4, {200, 201}}}));
}

}  // namespace
}  // namespace plj::client
