#pragma once

#include "protocol/types/ResultTypes.h"
#include "server/evaluation/EvalTable.h"

namespace plj::server {

class Database;

// The result table of an aggregator as getResultTable answers it, computed from the current
// data of its event on every call.
class EvaluationResults {
public:
    static plj::ws::getResultTableResponse aggregatorTable(Database& db, int competitionId,
                                                           int aggregatorId);
    // Single tables name the athlete of a row, team tables its one team.
    static plj::ws::getResultTableResponse toWire(const EvalTable& table);
};

}  // namespace plj::server
