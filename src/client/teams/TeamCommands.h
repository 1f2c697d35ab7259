#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client {

// The service calls of the team window's requests, run by its command thread on a worker
// thread (never touches a widget).
class TeamCommands {
public:
    static inline const QString kResponsiblePersonKey = QStringLiteral("Team_ResponsiblePerson");
    static inline const QString kCoachKey = QStringLiteral("Team_Coach");

    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
