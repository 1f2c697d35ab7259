#pragma once

#include <QString>
#include <memory>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TSoapThread;

// The publish switches of the live result pages, stored on the server as UI information:
// "Comp_LivePublished" of an event and "Collection_LivePublished" of a compilation, "true"
// when published (anything else, the missing entry too, is not published).
namespace LiveKeys {
inline const QString kEvent = QStringLiteral("Comp_LivePublished");
inline const QString kCollection = QStringLiteral("Collection_LivePublished");
inline const QString kOn = QStringLiteral("true");
}  // namespace LiveKeys

// Reads (store == false) or writes one switch.
struct TLiveSwitchRequest : TCommRequest {
    QString key;
    int objectId = 0;
    bool store = false;
    bool on = false;
};

struct TLiveSwitchResponse : TCommResponse {
    QString key;
    int objectId = 0;
    bool store = false;
    bool on = false;
};

namespace LiveSwitchCommands {
void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
}

}  // namespace plj::client
