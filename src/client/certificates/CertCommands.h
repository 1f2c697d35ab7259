#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/certificates/CertItem.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {
class HttpTransport;
}

namespace plj::client {

class TAggregatorTree;
class TCommRequest;
class TCommResponse;
class TSoapThread;

// The service calls of the compilation window's requests; runs on the worker thread.
namespace CertCommands {

void execute(ws::HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);

// The nodes of a tree that a compilation can list, in tree order, with their result names:
// aggregators shown for certificates and the disciplines' own results; with eventOnly, none
// that belongs to a cup. The sources are left to the caller.
std::vector<TCertItem> listedNodes(const TAggregatorTree& tree, bool eventOnly);

// The source of an item from its top-level source disciplines: their names, and the age
// class as prefix when they all share one (ageClassName gives its name); otherwise their full
// names and no prefix.
void setSource(TCertItem& item, const std::vector<ws::DisciplinType>& disciplines,
               const std::function<QString(int ageClassId)>& ageClassName);

}  // namespace CertCommands

}  // namespace plj::client
