#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "server/evaluation/EvalTable.h"

namespace plj::server {

// Comparing and ranking results the way they are shown: times and distances to 0.01, points
// and ranks whole. A higher key is the better result whatever its kind (shorter times, lower
// ranks, longer distances and more points are better).
class EvalRanking {
public:
    using Key = std::int64_t;

    // The number a valid result carries; none for info codes, free texts, times not above 0,
    // negative distances, ranks below 1 and values that are not finite.
    static std::optional<double> number(const plj::ws::ResultType& r);
    // The comparison key of a valid result.
    static std::optional<Key> key(const plj::ws::ResultType& r);

    // The participant's best valid result.
    static std::optional<plj::ws::ResultType> best(const std::vector<EvalCell>& cells);
    // The keys of all valid results, best first.
    static std::vector<Key> keysBestFirst(const std::vector<EvalCell>& cells);

    // Competition ranking: equal key lists share a place and the next place is skipped
    // (1, 1, 3). Lists are compared element by element; a list that ends earlier is the worse
    // one (a missing result loses against any result).
    static std::map<int, int> places(const std::map<int, std::vector<Key>>& keys);
    // Places by each participant's best valid result only; participants without one get none.
    static std::map<int, int> placesByBest(const EvalTable& table);
};

}  // namespace plj::server
