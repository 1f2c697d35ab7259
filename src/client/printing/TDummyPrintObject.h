#pragma once

#include "client/printing/IPLPrintObject.h"
#include "client/printing/IPLPrintSplitableContent.h"

namespace plj::client {

// Stands in for a missing header, footer or content: no height, no pages, no output.
class TDummyPrintObject final : public IPLPrintObject, public IPLPrintSplitableContent {
public:
    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    int getHeight() override { return 0; }
    void renderToPage(int, int, IPLPrintObject*, PrintCanvas&, int) override {}
    void resetSplitting() override {}
    std::shared_ptr<IPLPrintObject> getChunk(int) override { return nullptr; }
    TPrintManager* manager() const { return manager_; }

private:
    TPrintManager* manager_ = nullptr;
};

}  // namespace plj::client
