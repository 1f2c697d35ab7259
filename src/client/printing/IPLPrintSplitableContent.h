#pragma once

#include <memory>

#include "client/printing/IPLPrintObject.h"

namespace plj::client {

// Content that the print job cuts into pages: it hands out one block per page until it is
// exhausted, and starts over after resetSplitting().
class IPLPrintSplitableContent : public virtual IPLPrintBaseObject {
public:
    virtual void resetSplitting() = 0;
    // The block for the next page within availableHeight, or null when nothing is left.
    virtual std::shared_ptr<IPLPrintObject> getChunk(int availableHeight) = 0;
};

}  // namespace plj::client
