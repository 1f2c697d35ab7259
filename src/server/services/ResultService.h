#pragma once

#include <optional>

#include "protocol/types/ResultTypes.h"

namespace plj::server {

class CallContext;
class ServiceHost;

// Results of the disciplines: storing one result (by athlete, team or bib) and reading a
// discipline's result table.
class ResultService {
public:
    static void install(ServiceHost& host);

    // Stores one result exactly as setResult does (same checks, same history), inside the
    // caller's transaction: the result history's undo goes this way.
    static plj::ws::setResultResponse storeResult(CallContext& ctx, int disciplineId, int bib,
                                                  int athleteId, int teamId,
                                                  const std::optional<plj::ws::ResultType>& result,
                                                  int attempt);
};

}  // namespace plj::server
