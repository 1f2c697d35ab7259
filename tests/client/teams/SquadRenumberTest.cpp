// Renumbering squads by a Ctrl+drag of selected rows onto a row of the squad list.
#include <gtest/gtest.h>

#include "client/teams/SquadRenumber.h"

namespace plj::client {
namespace {

using Change = SquadRenumber::Change;

// Squads 101..105 numbered 1..5; selected by number.
std::vector<SquadRenumber::Row> squads(std::initializer_list<int> selected) {
    std::vector<SquadRenumber::Row> rows;
    for (int i = 1; i <= 5; ++i) {
        bool chosen = false;
        for (int s : selected)
            chosen = chosen || s == i;
        rows.push_back({100 + i, i, chosen});
    }
    return rows;
}

TEST(SquadRenumberTest, SelectedSquadsTakeTheTargetsPlaceAndTheRowsBetweenMove) {
    // Upwards: 4 onto 2 takes number 2.
    EXPECT_EQ(SquadRenumber::plan(squads({4}), 1), (std::vector<Change>{{104, 2}}));
    // Downwards: 1 onto 4 goes just before it; 2 and 3 move up.
    EXPECT_EQ(SquadRenumber::plan(squads({1}), 3),
              (std::vector<Change>{{101, 3}, {102, 1}, {103, 2}}));
    // Two selected from both sides of the target 3.
    EXPECT_EQ(SquadRenumber::plan(squads({1, 5}), 2),
              (std::vector<Change>{{101, 2}, {102, 1}, {105, 3}}));
    // Onto a row beyond the list, nothing.
    EXPECT_TRUE(SquadRenumber::plan(squads({1}), 7).empty());
}

}  // namespace
}  // namespace plj::client
