#pragma once

#include <QStringList>
#include <map>
#include <vector>

#include "server/evaluation/AggregatorCatalog.h"
#include "server/evaluation/EvalTable.h"

namespace plj::server {

class EvaluationSource;

// Computes the table of a result provider from current data: a discipline's table is its
// results, an aggregator's table is computed by its template from its inputs' tables, which are
// computed first (each once per engine, however many aggregators share it).
//
// Faults: 13 an unknown provider; 216 a provider that depends on itself; 225 an unknown
// template; 215/214 parameters that do not fit the template; 57 a named global parameter that
// no longer exists; 143 inputs the template does not take (a discipline may have changed since
// the aggregator was stored); 300 a cup evaluation outside a cup; 323 a cup evaluation as the
// input of an event's evaluation.
//
// A cup evaluation counts for the cup's participants: every input that is not itself an
// evaluation of the same cup is first carried over to the cup athletes (teams) its
// participants are merged into; participants merged into none are left out. Its parameters
// name the cup's parameters, those of an event's evaluation the event's.
class EvaluationEngine {
public:
    explicit EvaluationEngine(EvaluationSource& source) : source_(source) {}

    const EvalTable& table(int providerId);

    // The numbers of an aggregator's parameter texts for its input tables.
    std::vector<double> parameters(const AggregatorTemplate& t, const QStringList& texts,
                                   const std::vector<const EvalTable*>& inputs, int parameterOwner);

private:
    EvalTable compute(int aggregatorId);
    // The input's table with its participants replaced by the cup's.
    const EvalTable& inCup(int cupId, int providerId);

    EvaluationSource& source_;
    std::map<int, EvalTable> done_;
    std::map<std::pair<int, int>, EvalTable> inCup_;              // (cup, provider)
    std::map<std::pair<int, bool>, std::map<int, int>> members_;  // (cup, team)
    std::vector<int> open_;  // providers being computed, to refuse a loop
};

}  // namespace plj::server
