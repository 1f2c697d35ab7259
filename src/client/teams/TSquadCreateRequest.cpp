/*
 * Turns the preview rows and their check marks into a single create request.
 */
#include "client/teams/TSquadCreateRequest.h"

namespace plj::client {

TSquadCreateRequest TSquadCreateRequest::fromRows(const std::vector<TSquadListItem>& rows,
                                                  const std::vector<bool>& checked) {
    TSquadCreateRequest request;
    request.kind = Create;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row without a matching check entry counts as unchecked.
        if (i >= checked.size() || !checked[i])
            continue;
        const TSquadListItem& row = rows[i];
        // Only a fill keeps its squad id; a new squad carries 0. The row's action decides which
        // list the squad goes to.
        Squad squad{row.action == TSquadListItem::Fill ? row.squad.SquadID : 0, row.ageClassId(),
                    row.teamIds()};
        if (row.action == TSquadListItem::Fill)
            request.fills.push_back(std::move(squad));
        else
            request.newSquads.push_back(std::move(squad));
    }
    return request;
}

}  // namespace plj::client
