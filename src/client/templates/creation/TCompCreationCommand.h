#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client::templates {

struct TCompCreationRequest;
struct TCompCreationResponse;

// The command handler that creates an event from a TCompCreationRequest on a worker of the
// command thread, with proxies on the worker's transport at the addresses of the current
// server. Hand the request over with the read-write transaction mode, so the whole creation
// is one server transaction, rolled back as a whole on any error:
//
//   comm->setCommandCallback(TCompCreationCommand::handler());
//   comm->AddRequest(std::make_unique<TCompCreationRequest>(type, settings), tm_readwrite);
//
// The answer is a TCompCreationResponse.
class TCompCreationCommand {
public:
    static TCommandEvent handler();
    // The creation itself, for handlers that answer with more than the creation's result.
    static void create(ws::HttpTransport* httprio, const TCompCreationRequest& request,
                       TCompCreationResponse& answer);
};

}  // namespace plj::client::templates
