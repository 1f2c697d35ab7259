#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// The service calls of the schedule window's requests, run on the command thread's worker.
class ScheduleCommands {
public:
    // Where the event's running-order document and its kind are kept.
    static const QString kDocumentPathKey;
    static const QString kDocumentTypeKey;

    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
