#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "client/backend/TCommRequest.h"
#include "client/backend/TTransactionMode.h"
#include "client/results/DisciplineInfo.h"
#include "protocol/types/AggregatorTypes.h"

namespace plj::client {

// The requests of a discipline's evaluation group: the tree with its templates, labels and
// the event's parameters in one load; create, change and remove of aggregators.
enum TAggregatorRequestKind {
    ark_Load = 1,
    ark_Create = 6,
    ark_Modify = 8,
    ark_Remove = 9,
};

class TAggregatorRequest : public TCommRequest {
public:
    TAggregatorRequestKind kind = ark_Load;
    int eventId = 0;
    TDisciplineInfo discipline;
    // Load: the aggregator to select and open afterwards (0: keep the current one).
    int openId = 0;
    // Modify: the aggregator changed.
    int aggregatorId = 0;
    // Create, modify: the instance sent.
    ws::ResultAggregatorInstanceInfoType instance;
    // Create, modify: user-interface writes; nothing leaves the stored value alone.
    std::optional<QString> label;
    std::optional<bool> visAnalysis;
    std::optional<bool> visCertificate;
    // Remove: the collected ids; removed from the last to the first.
    std::vector<int> removeIds;

    TTransactionMode transactionMode() const;
    static QString caption(TAggregatorRequestKind kind);
};

}  // namespace plj::client
