#pragma once

#include <utility>
#include <vector>

namespace plj::server {

// The places 1..n of an ordered list (squads of an event, custom columns of a cup) after one
// entry moved: the entry with movedId goes to place orderIndex (out of range: the end); an id
// not in the list moves nothing, so the list is only numbered again. entries holds (id,
// current place) in list order; the answer holds (id, new place) of every entry whose place
// changes.
std::vector<std::pair<int, int>> changedPlaces(std::vector<std::pair<int, int>> entries,
                                               int movedId, int orderIndex);

}  // namespace plj::server
