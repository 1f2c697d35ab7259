#pragma once

#include <QString>

namespace plj::client {

// The start parameters of a client that the launcher started for a browser session. The
// form request is handled once: the controller clears formId after it ran it.
struct WebUIStartRequest {
    QString sessionId;
    QString formId;
    QString contextId;
};

}  // namespace plj::client
