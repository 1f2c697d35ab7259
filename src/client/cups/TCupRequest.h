#pragma once

#include "client/backend/TCommRequest.h"
#include "client/backend/TTransactionMode.h"
#include "client/cups/CupRequestData.h"

namespace plj::client {

// A request of one of the cup windows.
class TCupRequest : public TCommRequest {
public:
    explicit TCupRequest(CupRequestData inputs, TTransactionMode mode = tm_None)
        : data(std::move(inputs)), transactionMode(mode) {}

    CupRequestData data;
    TTransactionMode transactionMode;
};

}  // namespace plj::client
