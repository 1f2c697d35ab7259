#pragma once

#include <QStringList>
#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct AggregatorRow {
    int id = 0;
    int competitionId = 0;
    int templateId = 0;
    std::vector<int> inputs;  // result provider ids, in order
    QStringList parameters;   // parameter texts, in the template's order
};

// Aggregator instances with their inputs and parameter texts.
class AggregatorStore {
public:
    explicit AggregatorStore(Database& db) : db_(db) {}

    std::optional<AggregatorRow> find(int id);
    std::vector<AggregatorRow> all(int competitionId);
    AggregatorRow insert(int competitionId, int templateId, const std::vector<int>& inputs,
                         const QStringList& parameters);
    void update(const AggregatorRow& row);
    // The aggregators that take the provider as an input, in id order.
    std::vector<int> consumersOf(int providerId);
    // The aggregators of the event whose parameters hold one of the texts.
    std::vector<int> usingParameter(int competitionId, const QStringList& texts);

private:
    Database& db_;
};

}  // namespace plj::server
