#pragma once

#include <QString>
#include <memory>

namespace plj::client {

class IPLPrintObject;
class IPLPrintSplitableContent;
class TPrintManager;

// What every overview printout shares: its header, the general footer, the spacings; then
// the table is printed.
void renderOverview(TPrintManager& manager, std::shared_ptr<IPLPrintObject> header,
                    std::shared_ptr<IPLPrintSplitableContent> table);

}  // namespace plj::client
