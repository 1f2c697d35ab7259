/*
 * Declares the splittable content behind lap count sheets. Pages are handed out in order from
 * next_, and resetSplitting moves next_ back to the first row so the job can split the rows again
 * from the start.
 */
#pragma once

#include <memory>

#include "client/printing/IPLPrintSplitableContent.h"
#include "client/printing/LapCountSheetPage.h"

namespace plj::client {

// The lap count sheets of a heat: one page per one or two participants.
class LapCountSheetContent final : public IPLPrintSplitableContent {
public:
    LapCountSheetContent(const LapCountSheetPage::Layout& layout, QList<TPrintRow> rows,
                         int participantsPerSheet,
                         std::shared_ptr<TDisciplinePrintContext> context);

    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    void resetSplitting() override { next_ = 0; }
    std::shared_ptr<IPLPrintObject> getChunk(int availableHeight) override;

private:
    TPrintManager* manager_ = nullptr;
    LapCountSheetPage::Layout layout_;
    QList<TPrintRow> rows_;
    // Always 1 or 2, because the constructor clamps any other count into that range.
    int perSheet_;
    std::shared_ptr<TDisciplinePrintContext> context_;
    qsizetype next_ = 0;
};

}  // namespace plj::client
