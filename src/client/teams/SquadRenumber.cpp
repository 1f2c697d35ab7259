/*
 * Turns a drop of selected squad rows onto a target row into number changes: selected rows take
 * consecutive numbers, and unselected rows after a selected one move up by the selected rows
 * passed, up to the target.
 */
#include "client/teams/SquadRenumber.h"

namespace plj::client {

std::vector<SquadRenumber::Change> SquadRenumber::plan(const std::vector<Row>& rows,
                                                       std::size_t target) {
    std::vector<Change> changes;
    if (target >= rows.size())
        return changes;
    const int targetIndex = rows[target].orderIndex;
    int selectedAbove = 0;
    for (std::size_t i = 0; i < target; ++i)
        selectedAbove += rows[i].selected ? 1 : 0;
    // Rows numbered 1 to 5, row 1 selected, dropped on 4: next is 3, so row 1 gets 3, rows 2 and 3
    // get 1 and 2, and row 4 keeps its number.
    int next = targetIndex - selectedAbove;
    int shift = 0;
    for (const Row& row : rows) {
        if (!row.selected && shift == 0)
            continue;
        if (row.orderIndex == targetIndex) {
            shift = 0;
            if (!row.selected)
                continue;
        }
        if (row.selected) {
            changes.push_back({row.squadId, next++});
            if (row.orderIndex < targetIndex)
                ++shift;
        } else {
            changes.push_back({row.squadId, row.orderIndex - shift});
        }
    }
    return changes;
}

}  // namespace plj::client
