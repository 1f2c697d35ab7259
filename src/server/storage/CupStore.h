#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct CupRow {
    int id = 0;
    QString name;
    int minTeamParticipations = 3;
    int minAthleteParticipations = 3;
    std::vector<int> competitionIds;  // in the order they were assigned
};

// Cups, the events assigned to them and the event aggregators that score them.
class CupStore {
public:
    explicit CupStore(Database& db) : db_(db) {}

    // In id order.
    std::vector<CupRow> all();
    std::optional<CupRow> find(int id);
    // The cups the event is assigned to.
    std::vector<int> cupsOfCompetition(int competitionId);

    CupRow insert(const CupRow& data);
    void update(const CupRow& row);
    // Removes the cup with its items, columns, cells and parameters.
    void remove(int id);

    void addCompetition(int cupId, int competitionId);
    void removeCompetition(int cupId, int competitionId);

    // The aggregators promoted into the cup, in id order.
    std::vector<int> aggregators(int cupId);
    // The cup an aggregator scores, 0 for none.
    int cupOfAggregator(int aggregatorId);
    void addAggregator(int cupId, int aggregatorId);
    void removeAggregator(int aggregatorId);

private:
    Database& db_;
};

}  // namespace plj::server
