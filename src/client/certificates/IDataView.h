#pragma once

#include <QString>
#include <vector>

#include "client/certificates/TAggInfo.h"

namespace plj::client {

// The compilation view (role DataViewForm) as the compilation windows open it.
class IDataView {
public:
    virtual ~IDataView() = default;
    // Shows the table of a compilation: its name and id, the cup (0 and false for the event's),
    // sample rows instead of data with testData, the stored order indices and the providers
    // in list order.
    virtual void ShowData(const QString& name, int collectionId, int cupId, bool isCup,
                          bool testData, const std::vector<int>& orderIndices,
                          const std::vector<TAggInfo>& providers) = 0;
};

}  // namespace plj::client
