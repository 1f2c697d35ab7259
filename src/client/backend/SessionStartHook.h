#pragma once

#include <QString>
#include <functional>

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

// Runs on a worker after every request, outside any transaction, with a transport in the
// component's session and that session's id; the hook itself tells a new session from one it
// has seen (the result history names the entry PC of each session once). Its failures are
// ignored: the request it follows has succeeded or failed on its own.
using SessionStartHook =
    std::function<void(plj::ws::HttpTransport* httprio, const QString& sessionId)>;

// The one hook; an empty function removes it.
void setSessionStartHook(SessionStartHook hook);
SessionStartHook sessionStartHook();

}  // namespace plj::client
