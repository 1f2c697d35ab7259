#pragma once

#include <functional>
#include <vector>

#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// The answers of the age-class conflict prompt.
enum class AgeMismatchChoice { Skip = 0, Take = 1, TakeAll = 2, Cancel = 3 };

// Teams dropped into a squad's team list or onto a squad row.
class TeamDrop {
public:
    // Each team once, in its first place.
    static std::vector<plj::ws::TeamType> unique(const std::vector<plj::ws::TeamType>& teams);
    static std::vector<int> uniqueIds(const std::vector<int>& ids);

    struct Result {
        std::vector<plj::ws::TeamType> teams;
        // "Alle Übernehmen" was chosen: the squad knowingly holds teams of another age class.
        bool conflictAccepted = false;
    };
    // Asked for a new team of another age class; allowAll: more than one team was dragged.
    using Ask = std::function<AgeMismatchChoice(const plj::ws::TeamType& team, bool allowAll)>;

    // Drops teams into the list at row `position` (-1 or beyond the end: at the end). Dropped
    // teams already in the list move: they are taken out first (the position moves up for each
    // row taken out above it). A new team of another age class than the chosen one (when one
    // is chosen; teams without age class never conflict) is asked for.
    static Result into(const std::vector<plj::ws::TeamType>& list, int position,
                       const std::vector<plj::ws::TeamType>& dropped, int chosenAgeClass,
                       const Ask& ask);

    // The team ids of a squad after a drop on its row: its teams, then the dropped ones that it
    // does not hold yet.
    static std::vector<int> ontoSquad(const std::vector<int>& squadTeams,
                                      const std::vector<int>& dropped);
};

}  // namespace plj::client
