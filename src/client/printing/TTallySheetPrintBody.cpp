/*
 * Splits a table into tally sheet pages, one per getChunk call whatever height is offered. row_
 * and attempt_ are the cursor: they are advanced before the page is built, and resetSplitting
 * rewinds them. Every page shares the same table, context and manager.
 */
#include "client/printing/TTallySheetPrintBody.h"

#include "client/printing/TTallySheetPage.h"

namespace plj::client {

TTallySheetPrintBody::TTallySheetPrintBody(TPrintTable table, int zones,
                                           std::shared_ptr<TDisciplinePrintContext> context,
                                           int rowHeight)
    : table_(std::make_shared<const TPrintTable>(std::move(table))),
      zones_(zones),
      context_(std::move(context)),
      rowHeight_(rowHeight) {}

void TTallySheetPrintBody::resetSplitting() {
    row_ = 0;
    attempt_ = 1;
}

std::shared_ptr<IPLPrintObject> TTallySheetPrintBody::getChunk(int) {
    if (row_ >= table_->rows.size())
        return nullptr;
    const int row = row_;
    int attempt = 0;
    // With 3 attempts, row 0 yields attempts 1, 2 and 3, then attempt_ returns to 1 and row_ moves
    // on; with attempts of 0 or less each row gives one page with attempt 0.
    if (table_->attempts <= 0) {
        ++row_;
    } else {
        attempt = attempt_++;
        if (attempt_ > table_->attempts) {
            attempt_ = 1;
            ++row_;
        }
    }
    auto page =
        std::make_shared<TTallySheetPage>(rowHeight_, attempt, zones_, row, table_, context_);
    page->setPrintcontext(manager_);
    return page;
}

}  // namespace plj::client
