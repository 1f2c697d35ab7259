#pragma once

#include <vector>

#include "client/backend/TCommRequest.h"
#include "client/teams/SquadPreview.h"

namespace plj::client {

// A request of the automatic squad creation: load (kind 0, read-only) or create (kind 1, one
// write transaction for all squads).
class TSquadCreateRequest : public TCommRequest {
public:
    enum Kind { Load = 0, Create = 1 };
    struct Squad {
        int squadId = 0;  // 0 for a new squad
        int ageClassId = 0;
        std::vector<int> teamIds;
        bool operator==(const Squad&) const = default;
    };

    int kind = Load;
    std::vector<Squad> newSquads;
    std::vector<Squad> fills;

    // The create request of the checked rows: a new squad's teams, or a filled squad's own
    // teams followed by the added ones.
    static TSquadCreateRequest fromRows(const std::vector<TSquadListItem>& rows,
                                        const std::vector<bool>& checked);
};

}  // namespace plj::client
