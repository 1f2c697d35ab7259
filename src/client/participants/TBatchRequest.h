#pragma once

#include "client/backend/TCommRequest.h"
#include "client/backend/TTransactionMode.h"
#include "client/participants/TBatchObject.h"

namespace plj::client {

// A request that can be part of a chain (TBatchObject). The transaction mode is the one it is
// sent with when the chain machinery sends it (handleRequestError).
class TBatchRequest : public TCommRequest, public TBatchObject {
public:
    TTransactionMode transactionMode = tm_None;
};

}  // namespace plj::client
