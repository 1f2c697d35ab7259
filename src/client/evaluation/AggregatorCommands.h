#pragma once

#include <memory>
#include <vector>

#include "protocol/types/AggregatorTypes.h"

namespace plj::ws {
class HttpTransport;
class DataRetrievalPortType;
}  // namespace plj::ws

namespace plj::client {

class TCommRequest;
class TCommResponse;
class TSoapThread;

// The service calls of the evaluation group's requests; runs on the worker thread.
namespace AggregatorCommands {

void execute(ws::HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

// The labels and flags of every node of the trees (keys of TAggregatorTree::labelKeys).
ws::getUiInfosResponse loadLabels(ws::DataRetrievalPortType& drs,
                                  const ws::getResultAggregatorTreeResponse& trees);

}  // namespace AggregatorCommands

}  // namespace plj::client
