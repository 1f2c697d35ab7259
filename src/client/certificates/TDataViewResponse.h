#pragma once

#include "client/backend/TCommResponse.h"
#include "client/certificates/DataViewTable.h"
#include "client/certificates/TDataViewRequest.h"
#include "client/cups/TCupAthleteList.h"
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
    // A cup compilation: the cup result table with every provider added, the cup's name and
    // the warnings about event items not yet assigned to cup items.
    std::unique_ptr<TCupAthleteList> cupTable;
    QString cupName;
    QStringList cupWarnings;
};

}  // namespace plj::client
