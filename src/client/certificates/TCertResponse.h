#pragma once

#include <vector>

#include "client/backend/TCommResponse.h"
#include "client/certificates/CertItem.h"
#include "client/certificates/TCertRequest.h"

namespace plj::client {

// The answer to a TCertRequest.
class TCertResponse : public TCommResponse {
public:
    explicit TCertResponse(const TCertRequest& request) : request(request) {}
    TCertRequest request;
    std::vector<TCertItem> available;
    std::vector<TCertificate> compilations;
    // Store: the id of the new compilation.
    int createdId = 0;
    // The cup's available results: the cup's name.
    QString cupName;
};

}  // namespace plj::client
