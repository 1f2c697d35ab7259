#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/backend/TCommunicationThread.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/ResultEntryTarget.h"
#include "client/results/ResultStoreQueue.h"
#include "protocol/types/DisciplineTypes.h"
#include "protocol/types/ResultTypes.h"

namespace plj::client {

// The requests of result entry.
struct TResultRequest : TCommRequest {
    enum Kind {
        Load = 0,
        LoadAndPrint = 1,
        GoToAthlete = 2,
        Store = 3,
        AddAthlete = 4,
        GoToTeam = 5
    };
    int kind = Load;
    int disciplineId = 0;
    int disciplineBarcode = 0;  // used instead of the id when set (a scanned list)
    int athleteId = 0;          // AddAthlete
    ResultStore store;          // Store
};

struct TResultResponse : TCommResponse {
    int kind = TResultRequest::Load;
    std::vector<TDisciplineInfo> disciplines;  // with their heats that still miss results
    std::optional<TDisciplineInfo> discipline;
    QString unitPattern;  // the discipline's result-unit pattern
    ws::getDisciplinParticipantsResponse participants;
    ws::AssignedResultTypes results;
    int athleteId = 0;
    ResultStore store;
    ws::setResultResponse stored;
};

// The service calls of result entry, run on a worker thread.
class ResultEntryCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
