#pragma once

#include <vector>

#include "client/results/ResultFormat.h"
#include "protocol/types/AggregatorTypes.h"
#include "protocol/types/DisciplineTypes.h"

namespace plj::ws {
class DataRetrievalPortType;
}

namespace plj::client {

// The result format of an aggregator: the common format of its top-level source disciplines,
// or Plain when they are not all distance disciplines of one format (or there are none).
// Makes two service calls; meant for a window's command callback on its worker thread.
ResultFormat getResultFormatForAgg(ws::DataRetrievalPortType& service, int aggregatorId);

// The part of getResultFormatForAgg after the calls: the keys asked for, per discipline
// "Disciplin_ResultType" and "Disciplin_ResultFormat"...
std::vector<ws::UiInfoKey> resultFormatKeysOf(const std::vector<ws::DisciplinType>& disciplines);
// ...and the walk over the answers in their order.
ResultFormat resultFormatFromUiInfos(const std::vector<ws::UiInfoKeyValuePair>& answers);

}  // namespace plj::client
