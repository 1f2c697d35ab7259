#pragma once

#include <map>
#include <optional>

#include "server/evaluation/EvaluationSource.h"

namespace plj::server {

class Database;

// The evaluation's data, read from the storage of the running call. Each kind of data is read
// once and in bulk (a discipline's results in one query, an event's athletes, the parameters of
// an event or cup and a cup's members once when first needed), never per participant. A cup
// evaluation reads the data of several events; the event given first is the one most asked.
class StoredEvaluationSource : public EvaluationSource {
public:
    StoredEvaluationSource(Database& db, int competitionId) : db_(db), event_(competitionId) {}

    std::optional<AggregatorRow> aggregator(int id) override;
    std::optional<EvalTable> discipline(int id) override;
    std::optional<double> globalParameter(int ownerId, const QString& name) override;
    EvalAthlete athlete(int id) override;
    int cupOf(int aggregatorId) override;
    std::map<int, int> cupMembers(int cupId, bool team) override;

private:
    struct EventAthletes {
        std::map<int, EvalAthlete> athletes;
        std::map<int, int> bibHolders;
    };
    const EventAthletes& athletesOf(int competitionId);

    Database& db_;
    int event_ = 0;
    std::map<int, EventAthletes> events_;
    std::map<int, std::map<QString, double>> parameters_;  // by owner (event or cup)
};

}  // namespace plj::server
