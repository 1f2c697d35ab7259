#pragma once

#include <vector>

#include "client/backend/TCommRequest.h"
#include "client/schedule/ScheduleGrid.h"

namespace plj::client {

// Request kinds of the schedule window.
enum TScheduleRequestKind {
    sck_Load = 0,        // read-only
    sck_Save = 1,        // one writing transaction for all changes
    sck_RemoveLink = 2,  // forgets the event's running-order document
};

// A request of the schedule window.
class TScheduleRequest : public TCommRequest {
public:
    int kind = sck_Load;
    int ageClassFilter = 0;
    // Saving: removals and sets in this order.
    std::vector<ScheduleChange> changes;
};

}  // namespace plj::client
