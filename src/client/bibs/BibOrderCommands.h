#pragma once

#include <QList>
#include <map>
#include <memory>
#include <optional>

#include "client/backend/TCommunicationThread.h"
#include "client/bibs/BibRankList.h"
#include "protocol/types/DisciplineTypes.h"
#include "protocol/types/ResultTypes.h"

namespace plj::client {

// The requests of the finish-order capture window.
struct TAqBibOrderRequest : TCommRequest {
    enum Kind { Load = 0, StoreRank = 1, Shift = 2 };
    int kind = Load;
    int disciplineId = 0;
    bool team = false;
    int attempt = 1;
    int rank = 0;         // StoreRank: the place; Shift: the first place moved
    bool reload = false;  // StoreRank: reload the window afterwards
    QList<int> oldBibs;   // StoreRank: the bibs the place had
    QList<int> newBibs;   // StoreRank: the bibs it gets
    int offset = 0;       // Shift
    int row = -1;         // the grid row to return to
};

struct TAqBibOrderResponse : TCommResponse {
    int kind = TAqBibOrderRequest::Load;
    std::optional<ws::DisciplinType> discipline;
    ws::getDisciplinParticipantsResponse participants;
    ws::getBibRankingResponse ranking;
    int rank = 0;
    bool reload = false;
    QList<int> storedBibs;
    // Per stored bib the participant the server attributed it to, and all bibs of that
    // participant.
    std::map<int, RankParticipant> found;
    std::map<int, QList<int>> bibsOfParticipant;
    QList<int> notParticipants;  // stored bibs of participants not entered in the discipline
    int row = -1;
};

// The service calls of the finish-order capture, run on a worker thread.
class BibOrderCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
