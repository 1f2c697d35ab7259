#pragma once

#include <QString>
#include <vector>

#include "client/backend/TCommRequest.h"

namespace plj::client {

// The source list's look-up of inputs outside the tree: their labels, their template name
// when they have no label, and the disciplines that feed them.
class TSourcesRequest : public TCommRequest {
public:
    std::vector<int> ids;
    int eventId = 0;  // the current event: its disciplines win as the source's event
};

}  // namespace plj::client
