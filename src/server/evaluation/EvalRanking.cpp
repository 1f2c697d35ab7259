/*
 * Turns results into integer keys where a higher key is always the better result, and ranks
 * participants by them. number filters out invalid values. key scales distances and times to
 * hundredths and negates times and ranks. best and keysBestFirst pick or order a participant's
 * cells by key, and places assigns competition places over whole key lists. placesByBest feeds
 * places with one key per participant.
 */
#include "server/evaluation/EvalRanking.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace plj::server {

using plj::ws::ResultType;
using plj::ws::ResultValueType;

std::optional<double> EvalRanking::number(const ResultType& r) {
    double v = 0;
    switch (r.Type_) {
        case ResultValueType::Distance:
            v = r.DistanceInMeter;
            // The negated test also rejects NaN, since every comparison with NaN is false.
            if (!(v >= 0))
                return std::nullopt;
            break;
        case ResultValueType::Time:
            v = r.TimeInSeconds;
            if (!(v > 0))
                return std::nullopt;
            break;
        case ResultValueType::Rank:
            if (r.Rank < 1)
                return std::nullopt;
            v = r.Rank;
            break;
        case ResultValueType::Info:
        case ResultValueType::InfoString:
            return std::nullopt;
    }
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<EvalRanking::Key> EvalRanking::key(const ResultType& r) {
    const std::optional<double> v = number(r);
    if (!v)
        return std::nullopt;
    switch (r.Type_) {
        case ResultValueType::Distance:
            // Example: 7.456 m gives 745.6, which rounds to 746.
            return Key(std::llround(*v * 100));
        case ResultValueType::Time:
            // Example: 12.34 s gives -1234 and 12.35 s gives -1235, so the shorter time has the
            // higher key.
            return -Key(std::llround(*v * 100));
        case ResultValueType::Rank:
            return -Key(r.Rank);
        default:
            return std::nullopt;
    }
}

std::optional<ResultType> EvalRanking::best(const std::vector<EvalCell>& cells) {
    std::optional<ResultType> found;
    std::optional<Key> bestKey;
    for (const EvalCell& c : cells) {
        const std::optional<Key> k = key(c.value);
        // The earlier attempt stays when two are equal.
        if (k && (!bestKey || *k > *bestKey)) {
            bestKey = k;
            found = c.value;
        }
    }
    return found;
}

std::vector<EvalRanking::Key> EvalRanking::keysBestFirst(const std::vector<EvalCell>& cells) {
    std::vector<Key> keys;
    for (const EvalCell& c : cells) {
        if (const std::optional<Key> k = key(c.value))
            keys.push_back(*k);
    }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    return keys;
}

std::map<int, int> EvalRanking::places(const std::map<int, std::vector<Key>>& keys) {
    std::vector<std::pair<int, const std::vector<Key>*>> order;
    order.reserve(keys.size());
    for (const auto& [participant, list] : keys) {
        // Participants with no valid key get no place at all.
        if (!list.empty())
            order.emplace_back(participant, &list);
    }
    // Lexicographic on the lists, greater first; a proper prefix compares as less.
    const auto better = [](const std::vector<Key>& a, const std::vector<Key>& b) {
        // This is true when b sorts before a, so the greater list counts as better. Example: {500,
        // 480} beats {500}, because the shorter list is a proper prefix.
        return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end());
    };
    // A stable sort leaves tied participants in ascending id order, the order of the map.
    std::stable_sort(order.begin(), order.end(),
                     [&](const auto& a, const auto& b) { return better(*a.second, *b.second); });
    std::map<int, int> out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool tied = i > 0 && *order[i].second == *order[i - 1].second;
        // A tied participant copies the place of the one before it, while the index keeps
        // counting. Example: keys {9}, {9}, {7} get places 1, 1, 3.
        out[order[i].first] = tied ? out[order[i - 1].first] : int(i + 1);
    }
    return out;
}

std::map<int, int> EvalRanking::placesByBest(const EvalTable& table) {
    std::map<int, std::vector<Key>> keys;
    for (const auto& [participant, cells] : table.rows) {
        if (const std::optional<ResultType> b = best(cells))
            keys[participant] = {*key(*b)};
    }
    return places(keys);
}

}  // namespace plj::server
