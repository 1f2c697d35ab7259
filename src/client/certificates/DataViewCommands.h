#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "protocol/types/AllTypes.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TCommRequest;
class TCommResponse;
class TSoapThread;

// The service calls of the compilation view; runs on the worker thread.
namespace DataViewCommands {

void execute(ws::HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

// The event's place from its user-interface information: the value of the first key that
// names the location, after its "STRING_" type prefix.
QString placeOf(const std::vector<ws::UiInfoKeyValuePair>& infos);

}  // namespace DataViewCommands

}  // namespace plj::client
