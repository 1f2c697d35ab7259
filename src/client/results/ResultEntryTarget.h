#pragma once

#include <optional>

#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// The participant result entry is asked to go to: an athlete by id or barcode, or a team by
// id; a barcode may name a team as well (athletes and teams share the numbers).
struct ResultEntryTarget {
    int athleteId = 0;
    int barcode = 0;
    int teamId = 0;

    bool isSet() const { return athleteId != 0 || barcode != 0 || teamId != 0; }

    struct Place {
        int heat = 0;
        int position = 0;  // 1-based, in list order
    };
    // Where the participant stands in the discipline's list; nothing when it is not entered.
    std::optional<Place> locate(const ws::getDisciplinParticipantsResponse& list) const;
};

}  // namespace plj::client
