#pragma once

#include <vector>

namespace plj::client {

// Renumbering squads by dragging the selected rows of the squad list (with Ctrl) onto a row:
// the selected squads take the numbers from the target's on, the rows between move by as many.
class SquadRenumber {
public:
    struct Row {
        int squadId = 0;
        int orderIndex = 0;
        bool selected = false;
    };
    struct Change {
        int squadId = 0;
        int orderIndex = 0;
        bool operator==(const Change&) const = default;
    };
    // The changes in the order they are sent; rows in list order (sensible when that is number
    // order), target the row dropped on.
    static std::vector<Change> plan(const std::vector<Row>& rows, std::size_t target);
};

}  // namespace plj::client
