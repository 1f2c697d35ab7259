#pragma once

#include <QString>

#include "client/backend/TCommRequest.h"
#include "client/backend/TCommResponse.h"
#include "client/backend/TCommunicationThread.h"
#include "protocol/types/AggregatorTypes.h"

namespace plj::client::parameters {

// The service calls of the global parameter window: the parameters of the event, or of a cup
// when one is given.
class GlobalParameterCommands {
public:
    enum class Kind { Load, Save, Remove };

    class Request : public TCommRequest {
    public:
        Kind kind = Kind::Load;
        int eventId = 0;
        int cupId = 0;                          // 0: the event's parameters
        ws::GlobalParametersInfoTypes changed;  // Save
        QString key;                            // Remove
        bool force = false;                     // Remove: also when aggregators use it
    };
    class Response : public TCommResponse {
    public:
        explicit Response(const Request& request) : request(request) {}
        Request request;
        ws::getGlobalParametersResponse parameters;  // Load
        QString cupName;                             // Load of a cup
    };

    static void execute(ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client::parameters
