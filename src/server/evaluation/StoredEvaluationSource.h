#pragma once

#include <map>
#include <optional>

#include "server/evaluation/EvaluationSource.h"

namespace plj::server {

class Database;

// The evaluation's data of one event, read from the storage of the running call. Each kind of
// data is read once and in bulk (a discipline's results in one query, the athletes and the
// global parameters once when first needed), never per participant.
class StoredEvaluationSource : public EvaluationSource {
public:
    StoredEvaluationSource(Database& db, int competitionId) : db_(db), event_(competitionId) {}

    std::optional<AggregatorRow> aggregator(int id) override;
    std::optional<EvalTable> discipline(int id) override;
    std::optional<double> globalParameter(const QString& name) override;
    EvalAthlete athlete(int id) override;

private:
    void loadAthletes();

    Database& db_;
    int event_ = 0;
    bool athletesLoaded_ = false;
    std::map<int, EvalAthlete> athletes_;
    std::map<int, int> bibHolders_;
    std::optional<std::map<QString, double>> globals_;
};

}  // namespace plj::server
