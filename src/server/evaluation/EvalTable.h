#pragma once

#include <map>
#include <vector>

#include "protocol/types/EnumTypes.h"
#include "protocol/types/ResultTypes.h"
#include "server/evaluation/ProviderShape.h"

namespace plj::server {

// One value of a participant in a result table.
struct EvalCell {
    int attempt = 1;
    plj::ws::ResultType value;
    int resultId = 0;  // the stored result; 0 for a computed value
};

// A result table as the evaluation sees it: per participant (athlete or team id) its values,
// in attempt order. Discipline tables and computed tables look alike, so every template reads
// the output of any other.
struct EvalTable {
    ProviderShape shape;
    std::map<int, std::vector<EvalCell>> rows;
};

// Who an athlete is, as far as the evaluation needs it.
struct EvalAthlete {
    plj::ws::GenderType gender = plj::ws::GenderType::NotSpecified;
    int teamId = 0;
};

}  // namespace plj::server
