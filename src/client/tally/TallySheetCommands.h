#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "client/backend/TCommunicationThread.h"
#include "protocol/types/DisciplineTypes.h"
#include "protocol/types/ResultTypes.h"

namespace plj::client {

// The requests of the zone tally capture window.
struct TTallySheetRequest : TCommRequest {
    enum Kind { Load = 0, LoadAndPrint = 1, Store = 2 };
    int kind = Load;
    int disciplineId = 0;
    // An opening by a scanned sheet names discipline and participant by barcode.
    int disciplineBarcode = 0;
    int participantBarcode = 0;
    int participantId = 0;
    bool team = false;
    int attempt = 0;
    // Store: the total as the attempt's result and the counts as text.
    int total = 0;
    QString tallyText;
};

struct TTallySheetResponse : TCommResponse {
    int kind = TTallySheetRequest::Load;
    std::optional<ws::DisciplinType> discipline;
    QString resultFormat;  // the discipline's stored result format text
    // The participant, resolved when it was named by barcode.
    int participantId = 0;
    ws::getDisciplinParticipantsResponse participants;
    // The stored result of the participant's attempt and its counts.
    std::optional<ws::AssignedResultType> stored;
    QString tallyText;
    // Store: the id of the result written.
    int resultId = 0;
};

// The service calls of the tally window, run on the command thread.
class TallySheetCommands {
public:
    static inline const QString kTallyKey = QStringLiteral("Result_TallyList");

    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

    // The stored result of a participant's attempt in a result table, or none.
    static std::optional<ws::AssignedResultType> resultOf(
        const std::vector<ws::AssignedResultType>& results, int participantId, bool team,
        int attempt);
    // The result a total is stored as.
    static ws::ResultType resultFor(int total);
};

}  // namespace plj::client
