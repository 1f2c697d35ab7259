#pragma once

#include <memory>

#include "client/printing/IPLPrintSplitableContent.h"
#include "client/printing/TDisciplinePrintContext.h"
#include "client/printing/TPrintTable.h"

namespace plj::client {

// The zone tally sheets of a table: one page per row and attempt, all attempts of a row
// before the next row; a table without attempts gives one page per row (attempt 0).
class TTallySheetPrintBody final : public IPLPrintSplitableContent {
public:
    TTallySheetPrintBody(TPrintTable table, int zones,
                         std::shared_ptr<TDisciplinePrintContext> context, int rowHeight);

    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    void resetSplitting() override;
    std::shared_ptr<IPLPrintObject> getChunk(int availableHeight) override;

private:
    TPrintManager* manager_ = nullptr;
    std::shared_ptr<const TPrintTable> table_;
    int zones_;
    std::shared_ptr<TDisciplinePrintContext> context_;
    int rowHeight_;
    int row_ = 0;
    int attempt_ = 1;
};

}  // namespace plj::client
