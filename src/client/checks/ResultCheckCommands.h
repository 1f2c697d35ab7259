#pragma once

#include <QList>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"
#include "client/checks/ResultCheckRows.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TSoapThread;

// The three checks over the providers behind a result list, in one read-only request.
struct TResultCheckRequest : TCommRequest {
    plj::ws::IDTypes providerIds;
};

// The rows are built on the worker.
struct TResultCheckResponse : TCommResponse {
    QList<CheckAthleteRow> athletes;
    QList<CheckWarningRow> warnings;
};

// The command handler of the check window (see TCommandEvent).
void runResultCheckCommand(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

}  // namespace plj::client
