#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "protocol/types/AllTypes.h"

namespace plj::client {

// A page request for the browser of the session.
struct TNotifyClientRequest {
    QString sessionId;
    QString path;       // the page (abstract target)
    QString contextId;  // always empty
    bool submitCompetitionId = false;
};

struct TNotifyClientResponse {
    TNotifyClientRequest request;
    // The server's answer; empty when the call failed.
    std::optional<plj::ws::notifySessionClientResponse> answer;
    QString error;
};

// Sends notifySessionClient for the controller without making the user-interface thread wait:
// the answer comes back through `finished` on the user-interface thread.
class SessionNotifier {
public:
    using Finished = std::function<void(const TNotifyClientResponse&)>;
    virtual ~SessionNotifier() = default;
    virtual void notify(const TNotifyClientRequest& request, Finished finished) = 0;
};

}  // namespace plj::client
