#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// The service calls of the cup result modelling window, run on the command thread's worker.
class CupResultCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
