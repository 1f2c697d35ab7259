#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// The event import's service call, run on the command thread's worker.
class CompImportCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
