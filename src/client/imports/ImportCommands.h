#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// Writes a TImportRequest into the current event: age classes, clubs and teams that exist by
// the same name are reused, the rest is created, then every athlete is added. The command
// thread brackets the calls in one write transaction, so a fault leaves nothing behind.
class ImportCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
