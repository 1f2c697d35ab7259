#pragma once

#include "client/backend/TCommRequest.h"

namespace plj::client {

// The analysis window's requests: 1 the disciplines and the chosen discipline's tree, 0 the
// result list of the chosen provider.
enum TAnalyseRequestKind {
    ank_ResultList = 0,
    ank_Tree = 1,
};

class TAnalyseRequest : public TCommRequest {
public:
    TAnalyseRequestKind kind = ank_Tree;
    int eventId = 0;
    int disciplineId = 0;
    int providerId = 0;
    // Result list: the provider's node type and cup (type 3).
    int nodeType = 0;
    int cupId = 0;
};

}  // namespace plj::client
