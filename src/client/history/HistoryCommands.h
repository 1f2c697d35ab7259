#pragma once

#include <QHash>
#include <QString>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"
#include "protocol/types/ResultHistoryTypes.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TSoapThread;

// What the history windows ask the server, run on the command thread's workers.
struct THistoryRequest : TCommRequest {
    enum class Kind {
        Event,       // the event's latest changes, with the names of disciplines and participants
        Cell,        // the changes of one cell
        Undo,        // undo changeId
        UndoNewest,  // undo the newest change of the cell
    };
    Kind kind = Kind::Event;
    int competitionId = 0;
    int disciplineId = 0;  // Event: 0 for all disciplines
    int participantId = 0;
    int bib = 0;
    int attempt = 0;
    QString from;  // Event: ISO times, empty for open
    QString to;
    int limit = 0;
    int changeId = 0;
};

struct THistoryResponse : TCommResponse {
    THistoryRequest::Kind kind = THistoryRequest::Kind::Event;
    ws::ResultChangeTypes changes;
    QHash<int, QString> disciplineNames;
    QHash<int, QString> participantNames;
    // Undo: the change written; 0 when the cell had no change to undo.
    int written = 0;
    bool notAParticipant = false;
};

// The address of the history service on the server in use.
QString resultHistoryAddress();

// The command handler of the history windows (see TCommandEvent).
void runHistoryCommand(ws::HttpTransport* httprio, const TCommRequest* request,
                       std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

// The name this entry PC gives its sessions: the machine's name.
QString stationName();
// Makes every new session of the client name its station once (see SessionStartHook).
void installStationAnnouncement();

}  // namespace plj::client
