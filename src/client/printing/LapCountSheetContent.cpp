/*
 * Cuts a heat's rows into lap count sheet pages. Each getChunk call takes the next perSheet_ rows
 * starting at next_, moves next_ past them and wraps them in a LapCountSheetPage sized to the
 * available height. Once every row is used it returns null.
 */
#include "client/printing/LapCountSheetContent.h"

#include <algorithm>

namespace plj::client {

LapCountSheetContent::LapCountSheetContent(const LapCountSheetPage::Layout& layout,
                                           QList<TPrintRow> rows, int participantsPerSheet,
                                           std::shared_ptr<TDisciplinePrintContext> context)
    : layout_(layout),
      rows_(std::move(rows)),
      perSheet_(std::clamp(participantsPerSheet, 1, 2)),
      context_(std::move(context)) {}

std::shared_ptr<IPLPrintObject> LapCountSheetContent::getChunk(int availableHeight) {
    if (next_ >= rows_.size())
        return nullptr;
    // The last sheet may hold fewer rows: three rows at two per sheet give pages of 2 and 1.
    QList<TPrintRow> sheet = rows_.mid(next_, perSheet_);
    next_ += sheet.size();
    return std::make_shared<LapCountSheetPage>(layout_, std::move(sheet), availableHeight,
                                               context_);
}

}  // namespace plj::client
