#pragma once

#include <memory>

#include "client/printing/IPLPrintSplitableContent.h"
#include "client/printing/TPrintContextDataObject.h"

namespace plj::client {

// A table cut into pages. The rows are spread evenly over the pages still needed instead of
// filling the first pages: 25 rows with room for 20 per page give 13 and 12.
class TGenericListTableContent : public IPLPrintSplitableContent {
public:
    explicit TGenericListTableContent(int rowHeight) : rowHeight_(rowHeight) {}

    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    void resetSplitting() override { currentIndex_ = 0; }
    std::shared_ptr<IPLPrintObject> getChunk(int availableHeight) override;

    int rowHeight() const { return rowHeight_; }
    const std::shared_ptr<TPrintContextDataObject>& contextData() const { return context_; }
    void setContextData(std::shared_ptr<TPrintContextDataObject> context) {
        context_ = std::move(context);
    }
    // How many rows the next page gets, given the page's room; 0 when nothing is left.
    static int rowsForNextPage(int remaining, int availableHeight, int rowHeight);

protected:
    virtual int itemCount() const = 0;
    // The page showing count rows from first on.
    virtual std::shared_ptr<IPLPrintObject> makePage(int first, int count) = 0;

    TPrintManager* manager_ = nullptr;
    int rowHeight_;
    std::shared_ptr<TPrintContextDataObject> context_;
    int currentIndex_ = 0;
};

}  // namespace plj::client
