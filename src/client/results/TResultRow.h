#pragma once

#include <optional>
#include <vector>

#include "client/results/TResultType.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// One participant of the entry grid: one cell per attempt, the bibs, the athlete (absent for a
// team row) and the team (the athlete's team, or the team of a team row), and the participant's
// version in the participant list.
struct TResultRow {
    std::vector<TResultType> cells;
    std::vector<int> bibs;
    std::optional<ws::AthleteType> athlete;
    std::optional<ws::TeamType> team;
    int listItemVersion = 0;
    // The server holds a result for an attempt the discipline does not have: the row shows no
    // cells rather than a partial series, and nothing can be typed into it.
    bool cellsDropped = false;

    int athleteId() const { return athlete ? athlete->AthleteID : 0; }
    int teamId() const { return team ? team->TeamID : 0; }
    const TResultType* cell(int attemptIndex) const {
        return attemptIndex >= 0 && attemptIndex < int(cells.size()) ? &cells[attemptIndex]
                                                                     : nullptr;
    }
    TResultType* cell(int attemptIndex) {
        return attemptIndex >= 0 && attemptIndex < int(cells.size()) ? &cells[attemptIndex]
                                                                     : nullptr;
    }
};

}  // namespace plj::client
