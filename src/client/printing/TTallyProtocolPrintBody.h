/*
 * Wraps one protocol page as splittable content. The first getChunk after construction or
 * resetSplitting returns the page whatever height is offered, and every later call returns null,
 * which ends the content. setPrintcontext is passed on to the page.
 */
#pragma once

#include <memory>

#include "client/printing/IPLPrintSplitableContent.h"
#include "client/printing/TTallyProtocolPage.h"

namespace plj::client {

// The content of a capture protocol: exactly one page.
class TTallyProtocolPrintBody final : public IPLPrintSplitableContent {
public:
    explicit TTallyProtocolPrintBody(std::shared_ptr<TTallyProtocolPage> page)
        : page_(std::move(page)) {}

    void setPrintcontext(TPrintManager* manager) override {
        if (page_)
            page_->setPrintcontext(manager);
    }
    void resetSplitting() override { done_ = false; }
    std::shared_ptr<IPLPrintObject> getChunk(int) override {
        if (done_)
            return nullptr;
        done_ = true;
        return page_;
    }

private:
    std::shared_ptr<TTallyProtocolPage> page_;
    bool done_ = false;
};

}  // namespace plj::client
