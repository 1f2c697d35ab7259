#pragma once

#include <map>
#include <optional>
#include <vector>

#include "server/evaluation/ProviderShape.h"

namespace plj::server {

class Database;

// A result provider: a discipline (its own results) or an aggregator.
struct ProviderRef {
    int id = 0;
    bool discipline = false;
    int competitionId = 0;
};

// The graph of result providers: which aggregator takes which provider as input, and the
// shapes of their tables. Read from the storage of the running call.
class ProviderGraph {
public:
    explicit ProviderGraph(Database& db) : db_(db) {}

    std::optional<ProviderRef> find(int id);
    // The shape of a provider's table (computed through the aggregators' templates).
    ProviderShape shape(int providerId);
    // The disciplines at the source end of a provider's inputs, each once, in input order;
    // a discipline is its own source.
    std::vector<int> sourceDisciplines(int providerId);
    // Whether target is the provider itself or one of its direct or indirect inputs.
    bool reaches(int providerId, int target);
    // Every aggregator fed directly or indirectly by the provider, each once, nearest first.
    std::vector<int> downstream(int providerId);

private:
    void collectSources(int providerId, std::vector<int>& out, std::vector<int>& seen);

    Database& db_;
    std::map<int, ProviderShape> shapes_;
};

}  // namespace plj::server
