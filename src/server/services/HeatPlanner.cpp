/*
 * Turns the squads of a discipline into a map from entry id to heat number and position. plan
 * first builds raw heats squad by squad, according to the mode. fillGrouped keeps each team
 * together. fillEven cuts a flat list into heats of nearly equal size, fed either by interleaved
 * team members or by a seeded shuffle. The non-empty heats are then numbered from 1, with
 * positions from 1 inside each. Only allSquadsInOneHeat lets a squad continue the open heat of the
 * one before it.
 */
#include "server/services/HeatPlanner.h"

#include <algorithm>
#include <random>

namespace plj::server {

using plj::ws::SquadAssignmentType;

namespace {

using Heats = std::vector<std::vector<int>>;

// Teams kept together: a team that does not fit into the open heat starts a new one.
void fillGrouped(Heats& heats, const std::vector<std::vector<int>>& teams, int max, bool fresh) {
    // With fresh set, a squad that brings no entries leaves an empty heat behind; plan skips such
    // heats when it numbers them.
    if (fresh || heats.empty())
        heats.emplace_back();
    for (const std::vector<int>& team : teams) {
        if (team.empty())
            continue;
        const int size = int(team.size());
        // A team that would overflow a non-empty heat opens a new one. With max 4, a heat holding
        // 3 and a team of 2 give 5 > 4, so the team starts the next heat. An empty heat takes the
        // team anyway.
        if (max > 0 && !heats.back().empty() && int(heats.back().size()) + size > max)
            heats.emplace_back();
        for (int id : team) {
            // A team larger than the maximum spills over: with max 4, a team of 6 fills one heat
            // with 4 and starts the next with 2.
            if (max > 0 && int(heats.back().size()) >= max)
                heats.emplace_back();
            heats.back().push_back(id);
        }
    }
}

// The entries cut into as few heats as the maximum allows, of sizes that differ by one at most.
void fillEven(Heats& heats, const std::vector<int>& entries, int max) {
    if (entries.empty())
        return;
    const int n = int(entries.size());
    // This is ceiling division, and a maximum of 0 or less gives one heat. Example: n = 10 and max
    // = 4 give count = 3; the sizes are 10 / 3 = 3, plus 1 for the first 10 % 3 = 1 heats, so 4, 3
    // and 3.
    const int count = max > 0 ? (n + max - 1) / max : 1;
    int next = 0;
    for (int h = 0; h < count; ++h) {
        const int size = n / count + (h < n % count ? 1 : 0);
        heats.emplace_back(entries.begin() + next, entries.begin() + next + size);
        next += size;
    }
}

// Takes the members round-robin: teams a(3), b(1) and c(2) give a1 b1 c1 a2 c2 a3.
std::vector<int> interleaved(const std::vector<std::vector<int>>& teams) {
    std::vector<int> out;
    std::size_t longest = 0;
    for (const auto& t : teams)
        longest = std::max(longest, t.size());
    for (std::size_t i = 0; i < longest; ++i) {
        for (const auto& t : teams) {
            if (i < t.size())
                out.push_back(t[i]);
        }
    }
    return out;
}

}  // namespace

std::map<int, PlannedPlace> HeatPlanner::plan(SquadAssignmentType mode, int maxPerHeat,
                                              const std::vector<Squad>& squads, unsigned seed) {
    Heats heats;
    for (std::size_t s = 0; s < squads.size(); ++s) {
        const Squad& squad = squads[s];
        switch (mode) {
            case SquadAssignmentType::allSquadsInOneHeat:
                fillGrouped(heats, squad, maxPerHeat, false);
                break;
            case SquadAssignmentType::teamGrouped:
                fillGrouped(heats, squad, maxPerHeat, true);
                break;
            case SquadAssignmentType::teamDistributed:
                fillEven(heats, interleaved(squad), maxPerHeat);
                break;
            case SquadAssignmentType::randomDistribution: {
                std::vector<int> all;
                for (const auto& team : squad)
                    all.insert(all.end(), team.begin(), team.end());
                // Each squad gets its own engine, seeded with seed plus the squad index, so equal
                // inputs reproduce the same shuffle.
                std::mt19937 random(seed + unsigned(s));
                std::shuffle(all.begin(), all.end(), random);
                fillEven(heats, all, maxPerHeat);
                break;
            }
        }
    }
    std::map<int, PlannedPlace> out;
    int heatNo = 0;
    for (const std::vector<int>& heat : heats) {
        // Empty heats are skipped, so heat numbers run without gaps.
        if (heat.empty())
            continue;
        ++heatNo;
        int position = 0;
        for (int id : heat)
            out.emplace(id, PlannedPlace{heatNo, ++position});
    }
    return out;
}

}  // namespace plj::server
