/*
 * Answers questions about the result providers from storage, looking an id up first as a
 * discipline and then as an aggregator. A discipline's shape comes from its stored table type and
 * UI info. An aggregator's shape comes from its template applied to its inputs' shapes, found
 * recursively and cached for the life of the object. sourceDisciplines walks the inputs
 * depth-first. reaches walks the inputs and downstream walks the consumers breadth-first, each
 * keeping a list of visited ids.
 */
#include "server/evaluation/ProviderGraph.h"

#include <algorithm>
#include <deque>

#include "server/evaluation/AggregatorCatalog.h"
#include "server/storage/AggregatorStore.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/UiInfoStore.h"

namespace plj::server {
namespace {

bool contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// The kind the client stored for a discipline ("Disciplin_ResultType" and "_ResultFormat").
ValueKind disciplineKind(UiInfoStore& ui, int id) {
    // The stored type decides Time and Rank. Otherwise a "Points" or "TargetPoint..." format gives
    // Points, so type "Distance" with format "Points" is Points. Any other stored type gives
    // Distance, and no type at all gives Unknown.
    const auto type = ui.get(QStringLiteral("Disciplin_ResultType"), id);
    const auto format = ui.get(QStringLiteral("Disciplin_ResultFormat"), id);
    if (type == QLatin1String("Time"))
        return ValueKind::Time;
    if (type == QLatin1String("Rank"))
        return ValueKind::Rank;
    if (format &&
        (*format == QLatin1String("Points") || format->startsWith(QLatin1String("TargetPoint")))) {
        return ValueKind::Points;
    }
    return type ? ValueKind::Distance : ValueKind::Unknown;
}

}  // namespace

std::optional<ProviderRef> ProviderGraph::find(int id) {
    // Disciplines are looked up before aggregators, so an id found in both counts as a discipline.
    if (auto d = DisciplineStore(db_).find(id))
        return ProviderRef{id, true, d->CompetitionID};
    if (auto a = AggregatorStore(db_).find(id))
        return ProviderRef{id, false, a->competitionId};
    return std::nullopt;
}

ProviderShape ProviderGraph::shape(int providerId) {
    // A shape is cached even when it stays the default, so an id that is no provider, or has an
    // unknown template, is not looked up again.
    if (auto known = shapes_.find(providerId); known != shapes_.end())
        return known->second;
    ProviderShape s;
    if (auto d = DisciplineStore(db_).find(providerId)) {
        const plj::ws::ResultTableType table =
            d->ResultTableType.value_or(plj::ws::ResultTableType{});
        UiInfoStore ui(db_);
        s = ProviderShape{table.Team, table.ResultsPerRow, table.ResultUnitPattern,
                          disciplineKind(ui, providerId)};
    } else if (auto a = AggregatorStore(db_).find(providerId)) {
        const AggregatorTemplate* t = AggregatorCatalog::find(a->templateId);
        std::vector<ProviderShape> inputs;
        for (int input : a->inputs)
            inputs.push_back(shape(input));
        // Without a known template or without inputs, the aggregator keeps the default shape:
        // single, one result per row, Unknown kind.
        if (t != nullptr && !inputs.empty())
            s = AggregatorCatalog::output(*t, inputs);
    }
    shapes_[providerId] = s;
    return s;
}

void ProviderGraph::collectSources(int providerId, std::vector<int>& out, std::vector<int>& seen) {
    // seen keeps a provider reached through two inputs, for example a discipline feeding two
    // aggregators, from being listed twice.
    if (contains(seen, providerId))
        return;
    seen.push_back(providerId);
    if (DisciplineStore(db_).find(providerId)) {
        out.push_back(providerId);
        return;
    }
    if (auto a = AggregatorStore(db_).find(providerId)) {
        for (int input : a->inputs)
            collectSources(input, out, seen);
    }
}

std::vector<int> ProviderGraph::sourceDisciplines(int providerId) {
    std::vector<int> out;
    std::vector<int> seen;
    collectSources(providerId, out, seen);
    return out;
}

bool ProviderGraph::reaches(int providerId, int target) {
    std::vector<int> seen;
    std::deque<int> open{providerId};
    AggregatorStore aggregators(db_);
    while (!open.empty()) {
        const int id = open.front();
        open.pop_front();
        // The target is checked before seen, so reaches(x, x) is true at once.
        if (id == target)
            return true;
        if (contains(seen, id))
            continue;
        seen.push_back(id);
        if (auto a = aggregators.find(id))
            open.insert(open.end(), a->inputs.begin(), a->inputs.end());
    }
    return false;
}

std::vector<int> ProviderGraph::downstream(int providerId) {
    std::vector<int> out;
    std::deque<int> open{providerId};
    AggregatorStore aggregators(db_);
    while (!open.empty()) {
        const int id = open.front();
        open.pop_front();
        for (int consumer : aggregators.consumersOf(id)) {
            // The provider itself is never listed, even when its consumers lead back to it.
            if (consumer == providerId || contains(out, consumer))
                continue;
            out.push_back(consumer);
            open.push_back(consumer);
        }
    }
    return out;
}

}  // namespace plj::server
