#pragma once

#include <memory>

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TCommRequest;
class TCommResponse;
class TSoapThread;

// The service calls of the analysis window's requests; runs on the worker thread.
namespace AnalyseCommands {

void execute(ws::HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

}  // namespace AnalyseCommands

}  // namespace plj::client
