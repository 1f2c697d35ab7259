#pragma once

#include <map>
#include <vector>

#include "protocol/types/EnumTypes.h"
#include "server/storage/ListPlanStore.h"

namespace plj::server {

// Distributes the entries of the squads assigned to a discipline over heats. A squad is its
// teams in squad order, each team the entries it brings: the team itself in a team discipline,
// else its members. Squads come in number order.
//
// - teamGrouped: the teams one after the other; a team that does not fit into the rest of a
//   heat starts the next one (a team larger than a heat fills whole heats).
// - teamDistributed: the teams' members in turn (first of each team, second of each, ...), cut
//   into heats of equal size.
// - randomDistribution: the squad's entries shuffled (the same inputs give the same order), cut
//   into heats of equal size.
// - allSquadsInOneHeat: all squads together, teams kept together as in teamGrouped.
// Every other mode starts each squad in a heat of its own. No heat holds more than the
// maximum (0 or less: no limit); heats are numbered from 1 without gaps.
class HeatPlanner {
public:
    using Squad = std::vector<std::vector<int>>;

    static std::map<int, PlannedPlace> plan(plj::ws::SquadAssignmentType mode, int maxPerHeat,
                                            const std::vector<Squad>& squads, unsigned seed);
};

}  // namespace plj::server
