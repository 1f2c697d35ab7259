// Teams dropped into a squad's team list: moved teams keep no duplicate, the drop position
// follows the rows taken out above it, and teams of another age class are asked for.
#include <gtest/gtest.h>

#include "client/teams/TeamDrop.h"

namespace plj::client {
namespace {

using namespace plj::ws;

TeamType team(int id, int ageClass = 3) {
    TeamType t;
    t.TeamID = id;
    if (ageClass != 0) {
        t.AgeClass = AgeClassType{};
        t.AgeClass->AgeClassID = ageClass;
    }
    return t;
}

std::vector<TeamType> teams(const std::vector<int>& ids) {
    std::vector<TeamType> out;
    for (int id : ids)
        out.push_back(team(id));
    return out;
}

std::vector<int> ids(const std::vector<TeamType>& list) {
    std::vector<int> out;
    for (const TeamType& t : list)
        out.push_back(t.TeamID);
    return out;
}

TEST(TeamDropTest, DroppedTeamsMoveToThePositionAndAppearOnce) {
    const TeamDrop::Ask never = [](const TeamType&, bool) {
        ADD_FAILURE() << "no question expected";
        return AgeMismatchChoice::Take;
    };
    const struct {
        const char* what;
        std::vector<int> list;
        int position;
        std::vector<int> dropped;
        std::vector<int> expected;
    } cases[] = {
        {"new teams at the end", {1, 2}, -1, {3, 4}, {1, 2, 3, 4}},
        {"beyond the end is the end", {1, 2}, 9, {3}, {1, 2, 3}},
        {"new teams before a row", {1, 2, 3}, 1, {7, 8}, {1, 7, 8, 2, 3}},
        {"a row moves down past the drop row", {1, 2, 3, 4}, 3, {1}, {2, 3, 1, 4}},
        {"rows above the position move it up", {1, 2, 3, 4}, 4, {1, 2}, {3, 4, 1, 2}},
        {"a row moves up", {1, 2, 3, 4}, 0, {4}, {4, 1, 2, 3}},
        {"a team dragged twice counts once", {1}, -1, {5, 5, 1, 5}, {5, 1}},
    };
    for (const auto& c : cases) {
        const TeamDrop::Result r =
            TeamDrop::into(teams(c.list), c.position, teams(c.dropped), 3, never);
        EXPECT_EQ(ids(r.teams), c.expected) << c.what;
        EXPECT_FALSE(r.conflictAccepted) << c.what;
    }
    EXPECT_EQ(TeamDrop::ontoSquad({1, 2}, {3, 2, 3, 4}), (std::vector<int>{1, 2, 3, 4}));
}

TEST(TeamDropTest, TeamsOfAnotherAgeClassAreAskedForOneByOne) {
    // Teams 10 and 11 of class 4, 12 without class, 13 of class 3; the squad is class 3 and
    // already holds team 11.
    const std::vector<TeamType> dropped{team(10, 4), team(11, 4), team(12, 0), team(13, 3),
                                        team(14, 4)};
    const std::vector<TeamType> list{team(1), team(11, 4)};
    const auto run = [&](std::vector<AgeMismatchChoice> answers, std::vector<int>* asked) {
        return TeamDrop::into(list, -1, dropped, 3, [&](const TeamType& t, bool allowAll) {
            EXPECT_TRUE(allowAll);
            asked->push_back(t.TeamID);
            const AgeMismatchChoice a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    };
    std::vector<int> asked;
    TeamDrop::Result r = run({AgeMismatchChoice::Skip, AgeMismatchChoice::Take}, &asked);
    EXPECT_EQ(asked, (std::vector<int>{10, 14})) << "the team already in the list is not asked";
    EXPECT_EQ(ids(r.teams), (std::vector<int>{1, 11, 12, 13, 14}));
    EXPECT_FALSE(r.conflictAccepted);

    asked.clear();
    r = run({AgeMismatchChoice::TakeAll}, &asked);
    EXPECT_EQ(asked, (std::vector<int>{10}));
    EXPECT_EQ(ids(r.teams), (std::vector<int>{1, 10, 11, 12, 13, 14}));
    EXPECT_TRUE(r.conflictAccepted);

    // Cancel: that team is taken, no further new team; the moved one stays in the list.
    asked.clear();
    r = run({AgeMismatchChoice::Cancel}, &asked);
    EXPECT_EQ(ids(r.teams), (std::vector<int>{1, 10, 11}));

    // One team dragged alone offers no "all" answers; without a chosen class nothing is asked.
    r = TeamDrop::into(list, 0, {team(20, 4)}, 3, [](const TeamType&, bool allowAll) {
        EXPECT_FALSE(allowAll);
        return AgeMismatchChoice::Take;
    });
    EXPECT_EQ(ids(r.teams), (std::vector<int>{20, 1, 11}));
    r = TeamDrop::into(list, -1, {team(20, 4)}, 0, [](const TeamType&, bool) {
        ADD_FAILURE();
        return AgeMismatchChoice::Skip;
    });
    EXPECT_EQ(ids(r.teams), (std::vector<int>{1, 11, 20}));
}

}  // namespace
}  // namespace plj::client
