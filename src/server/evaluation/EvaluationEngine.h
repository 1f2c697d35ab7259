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
// the aggregator was stored); 300 a cup evaluation outside a cup.
class EvaluationEngine {
public:
    explicit EvaluationEngine(EvaluationSource& source) : source_(source) {}

    const EvalTable& table(int providerId);

    // The numbers of an aggregator's parameter texts for its input tables.
    std::vector<double> parameters(const AggregatorTemplate& t, const QStringList& texts,
                                   const std::vector<const EvalTable*>& inputs);

private:
    EvalTable compute(int aggregatorId);

    EvaluationSource& source_;
    std::map<int, EvalTable> done_;
    std::vector<int> open_;  // providers being computed, to refuse a loop
};

}  // namespace plj::server
