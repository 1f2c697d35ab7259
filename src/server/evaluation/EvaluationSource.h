#pragma once

#include <QString>
#include <optional>

#include "server/evaluation/EvalTable.h"
#include "server/storage/AggregatorStore.h"

namespace plj::server {

// What the evaluation reads: the aggregators, the disciplines' results, the global parameters
// and the athletes of one event. The server reads them from its storage; tests hand them in.
class EvaluationSource {
public:
    virtual ~EvaluationSource() = default;

    // The aggregator with this id, none when the id is no aggregator.
    virtual std::optional<AggregatorRow> aggregator(int id) = 0;
    // The results of a discipline, each counted for the participant holding it now; none when
    // the id is no discipline.
    virtual std::optional<EvalTable> discipline(int id) = 0;
    virtual std::optional<double> globalParameter(const QString& name) = 0;
    // An unknown athlete reads as one without gender and team.
    virtual EvalAthlete athlete(int id) = 0;
};

}  // namespace plj::server
