/*
 * Carries the answer to one aggregator request: its own copy of the request answered, the tree,
 * templates, global parameters and labels of a load, the id a create produced and any mixed age
 * class warning of a create or modify.
 */
#pragma once

#include <optional>
#include <vector>

#include "client/backend/TCommResponse.h"
#include "client/evaluation/TAggregatorRequest.h"
#include "protocol/types/AggregatorTypes.h"

namespace plj::client {

// The answer to a TAggregatorRequest.
class TAggregatorResponse : public TCommResponse {
public:
    // The request is stored by value, so kind, event and ids stay readable without the request
    // object living on.
    explicit TAggregatorResponse(const TAggregatorRequest& request) : request(request) {}
    TAggregatorRequest request;
    // Load.
    ws::getResultAggregatorTreeResponse tree;
    ws::getResultAggregatorsResponse templates;
    ws::getGlobalParametersResponse parameters;
    ws::getUiInfosResponse labels;
    // Create.
    int createdId = 0;
    // Create, modify.
    std::optional<ws::MixedAgeClassesWarningType> mixedAgeClasses;
};

}  // namespace plj::client
