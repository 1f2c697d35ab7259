#pragma once

#include "client/backend/TCommResponse.h"
#include "client/certificates/DataViewTable.h"
#include "client/certificates/TDataViewRequest.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// The answer to a TDataViewRequest: the whole table, built on the worker thread.
class TDataViewResponse : public TCommResponse {
public:
    explicit TDataViewResponse(const TDataViewRequest& request) : request(request) {}
    TDataViewRequest request;
    DataViewTable table;
    ws::CheckAmbiguousBibResultsResponse ambiguous;
    ws::checkParticipantConstraintsResponse invalidParticipants;
    QString certDocPath;
    QString place;
    bool cancelled = false;
};

}  // namespace plj::client
