#pragma once

#include "client/backend/TCommunicationThread.h"

namespace plj::client::templates {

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
};

}  // namespace plj::client::templates
