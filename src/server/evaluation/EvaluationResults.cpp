/*
 * Builds an aggregator's result table from stored data and converts it to the getResultTable
 * response. A StoredEvaluationSource reads the event's data, an EvaluationEngine evaluates the
 * aggregator on it, and toWire turns every cell into one assigned result.
 */
#include "server/evaluation/EvaluationResults.h"

#include "server/evaluation/EvaluationEngine.h"
#include "server/evaluation/StoredEvaluationSource.h"

namespace plj::server {

using namespace plj::ws;

getResultTableResponse EvaluationResults::aggregatorTable(Database& db, int competitionId,
                                                          int aggregatorId) {
    StoredEvaluationSource source(db, competitionId);
    EvaluationEngine engine(source);
    return toWire(engine.table(aggregatorId));
}

getResultTableResponse EvaluationResults::toWire(const EvalTable& table) {
    getResultTableResponse answer;
    answer.ResultTableType =
        ResultTableType{table.shape.team, table.shape.resultsPerRow, table.shape.pattern};
    for (const auto& [participant, cells] : table.rows) {
        for (const EvalCell& c : cells) {
            AssignedResultType a;
            // Copies the cell's value into the ResultType part of the assigned result; the
            // participant and attempt fields are filled in below.
            static_cast<ResultType&>(a) = c.value;
            // The row's participant id is the team in a team table and the athlete otherwise.
            if (table.shape.team) {
                a.TeamId = {participant};
            } else {
                a.AthleteId = participant;
            }
            a.Attempt = c.attempt;
            a.ResultID = c.resultId;
            answer.Results.push_back(std::move(a));
        }
    }
    return answer;
}

}  // namespace plj::server
