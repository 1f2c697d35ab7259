#pragma once

#include "client/backend/TCommResponse.h"

namespace plj::client {

// The new event of an import.
class TCompImportResponse : public TCommResponse {
public:
    bool templateImport = false;
    int competitionId = 0;
};

}  // namespace plj::client
