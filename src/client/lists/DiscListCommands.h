#pragma once

#include <memory>

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TCommRequest;
class TCommResponse;
class TSoapThread;

// The service calls of the competition list window's requests, run on its command thread.
class DiscListCommands {
public:
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

    // UI information keys of the timing ids: one per discipline, one counter per event.
    static inline const char* kDisciplineTimingIdKey = "DiscTimingId";
    static inline const char* kNextTimingIdKey = "NextDiscTimingId";
};

}  // namespace plj::client
