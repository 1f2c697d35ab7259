#pragma once

#include "client/backend/TCommRequest.h"
#include "client/timing/TimingTypes.h"

namespace plj::client {

// The import of one run: its timing id and heat, the records with their results, and its file.
class TTimingImportRequest : public TCommRequest {
public:
    int eventId = 0;
    TTimingImportHeat run;
};

}  // namespace plj::client
