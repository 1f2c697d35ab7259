#pragma once

#include <optional>
#include <vector>

#include "server/evaluation/AggregatorCatalog.h"
#include "server/evaluation/EvalTable.h"

namespace plj::server {

class EvaluationSource;

// Everything one template needs to compute an aggregator's table: its input tables (already
// computed), its parameters as numbers and the athletes (gender, team) of the event; for a cup
// evaluation the cup (its inputs then count for the cup's participants).
struct TemplateCall {
    const AggregatorTemplate& tmpl;
    std::vector<const EvalTable*> inputs;
    std::vector<double> parameters;
    EvaluationSource& source;
    int cupId = 0;
};

// The computation of each catalogue template: one small function per template, looked up by
// the template id. Each writes one value per participant (attempt 1) into the output table,
// whose shape the caller has set; a participant without a computable value gets no row.
class TemplateFunctions {
public:
    using Function = void (*)(const TemplateCall&, EvalTable&);

    // Null for an id without a computation.
    static Function find(int templateId);

    // Points of a formula: whole points, never below 0, the value nudged by 1e-9 before it is
    // floored so that a result exactly on a table boundary is not lost to rounding. None when
    // the formula has no finite value (a negative root, a division by 0).
    static std::optional<double> points(double formulaValue);
};

}  // namespace plj::server
