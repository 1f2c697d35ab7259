#pragma once

#include <memory>

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TCommRequest;
class TCommResponse;
class TSoapThread;

// The service calls of a TSourcesRequest; runs on the worker thread.
namespace SourcesCommands {
void execute(ws::HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
}

}  // namespace plj::client
