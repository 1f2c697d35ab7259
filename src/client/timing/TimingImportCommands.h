#pragma once

#include <memory>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TSoapThread;

// The import of a run on the import window's command thread, in one writing transaction: the
// discipline whose timing id the run carries, then every result by the discipline's way of
// assigning results. A failure throws, so that every result of the run already stored is
// rolled back.
struct TimingImportCommands {
    static constexpr char kDisciplineTimingIdKey[] = "DiscTimingId";

    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
