#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "client/backend/TCommRequest.h"
#include "client/certificates/TAggInfo.h"

namespace plj::client {

// The requests of the compilation view: the table of an event's or a cup's compilation, and
// storing its sort order.
enum TDataViewRequestKind {
    dvk_Load = 0,
    dvk_SortOrder = 1,
    dvk_CertPath = 2,  // only the linked certificate document
};

class TDataViewRequest : public TCommRequest {
public:
    TDataViewRequestKind kind = dvk_Load;
    int eventId = 0;
    int collectionId = 0;
    // The cup of a cup compilation (its table is the cup result table), 0 for the event's.
    int cupId = 0;
    std::vector<TAggInfo> providers;
    // Sort order: per chosen column the provider id, 0 for other columns.
    std::vector<int> sortOrder;
    // Set by the window to stop a load that is no longer wanted between providers.
    std::shared_ptr<std::atomic_bool> cancel = std::make_shared<std::atomic_bool>(false);
    // Which load of the window this is; an answer of an older one is dropped.
    int generation = 0;
};

}  // namespace plj::client
