#pragma once

#include <QString>
#include <map>
#include <optional>

#include "server/evaluation/EvalTable.h"
#include "server/storage/AggregatorStore.h"

namespace plj::server {

// What the evaluation reads: the aggregators, the disciplines' results, the global parameters
// and the athletes of the events, and for cup evaluations the cup's participants. The server
// reads them from its storage; tests hand them in.
class EvaluationSource {
public:
    virtual ~EvaluationSource() = default;

    // The aggregator with this id, none when the id is no aggregator.
    virtual std::optional<AggregatorRow> aggregator(int id) = 0;
    // The results of a discipline, each counted for the participant holding it now; none when
    // the id is no discipline.
    virtual std::optional<EvalTable> discipline(int id) = 0;
    // A parameter of an event or of a cup (the owner).
    virtual std::optional<double> globalParameter(int ownerId, const QString& name) = 0;
    // An unknown athlete reads as one without gender and team.
    virtual EvalAthlete athlete(int id) = 0;

    // The cup an aggregator scores, 0 for an event's own aggregator.
    virtual int cupOf(int /*aggregatorId*/) { return 0; }
    // The cup's athletes (or teams): event athlete (team) id -> the cup item it is merged into.
    virtual std::map<int, int> cupMembers(int /*cupId*/, bool /*team*/) { return {}; }
};

}  // namespace plj::server
