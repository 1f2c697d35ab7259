#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// The service calls of the age-class window's requests, run on a worker thread.
class AgeClassCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
