#pragma once

#include "client/backend/TCommunicationThread.h"
#include "client/results/DisciplineInfo.h"
#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// The service calls of the discipline window's requests, run on a worker thread.
class DisciplineCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

    // The discipline data sent for a record read from the detail group. No unit pattern and
    // no attempt bounds: the server keeps the stored ones.
    static ws::DisciplinInfoType wireInfo(const TDisciplineInfo& info);
};

}  // namespace plj::client
