#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// The service calls of the athlete window's requests, run by its command thread on a worker
// thread (never touches a widget).
class AthleteCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
