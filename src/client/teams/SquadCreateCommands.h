#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// The service calls of the automatic squad creation, run on the command thread's worker.
class SquadCreateCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
