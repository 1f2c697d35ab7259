/*
 * Works on a copy of the entries: the moved entry is taken out and put back at its new index, then
 * each entry is compared with its 1-based index to collect the places that differ.
 */
#include "server/storage/OrderPlaces.h"

#include <algorithm>
#include <cstddef>

namespace plj::server {

std::vector<std::pair<int, int>> changedPlaces(std::vector<std::pair<int, int>> entries,
                                               int movedId, int orderIndex) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const auto& e) { return e.first == movedId; });
    if (it != entries.end()) {
        const auto moved = *it;
        entries.erase(it);
        // The range is checked after the erase. With three entries, orderIndex 1 puts the moved
        // one first, while 0 or 3 put it last.
        const std::size_t at = orderIndex >= 1 && std::size_t(orderIndex) <= entries.size()
                                   ? std::size_t(orderIndex - 1)
                                   : entries.size();
        entries.insert(entries.begin() + std::ptrdiff_t(at), moved);
    }
    std::vector<std::pair<int, int>> changed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].second != int(i + 1))
            changed.emplace_back(entries[i].first, int(i + 1));
    }
    return changed;
}

}  // namespace plj::server
