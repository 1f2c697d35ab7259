/*
 * Renders one page of a table. Column widths are recomputed at each render as the widest width the
 * renderer prefers for the header or any row. Then the header line and the body rows are drawn
 * downward with alternating shading. Widths depend only on this page's rows, so the pages of one
 * table can differ in column widths.
 */
#include "client/printing/TItemsTablePage.h"

#include "client/printing/TPrintManager.h"

namespace plj::client {

TItemsTablePage::TItemsTablePage(int rowHeight, QStringList headers, QList<QStringList> rows,
                                 int firstIndex, std::shared_ptr<ILineRenderer> renderer,
                                 std::shared_ptr<TPrintContextDataObject> context)
    : rowHeight_(rowHeight),
      headers_(std::move(headers)),
      rows_(std::move(rows)),
      firstIndex_(firstIndex),
      renderer_(std::move(renderer)),
      context_(std::move(context)) {}

void TItemsTablePage::computeColWidths(PrintCanvas& canvas) {
    // Lines may report different column counts: a longer line appends columns, and a shorter one
    // leaves the remaining columns as they are.
    const auto widen = [this](const QList<int>& widths) {
        for (qsizetype i = 0; i < widths.size(); ++i) {
            if (i >= colWidths_.size())
                colWidths_.append(widths[i]);
            else
                colWidths_[i] = std::max(colWidths_[i], widths[i]);
        }
    };
    // Cleared so that each render measures afresh with the current font.
    colWidths_.clear();
    widen(renderer_->getPreferredColWidths(rowHeight_, canvas, true, headers_));
    for (const QStringList& row : rows_)
        widen(renderer_->getPreferredColWidths(rowHeight_, canvas, false, row));
    totalWidth_ = 0;
    for (const int width : colWidths_)
        totalWidth_ += width;
}

void TItemsTablePage::renderToPage(int x, int y, IPLPrintObject*, PrintCanvas& canvas, int) {
    // The font is set before measuring, so the widths match the text that is drawn.
    if (manager_)
        canvas.setFont(manager_->baseFont());
    computeColWidths(canvas);
    renderer_->renderHeaderLine(x, y, colWidths_, headers_, canvas, totalWidth_, rowHeight_);
    bool shaded = true;
    int rowY = y;
    for (const QStringList& row : rows_) {
        // Each row sits one row height below the previous one; the first sits one row height below
        // the header line at y.
        rowY -= rowHeight_;
        renderer_->renderBodyLine(x, rowY, shaded, colWidths_, row, canvas, totalWidth_,
                                  rowHeight_);
        shaded = !shaded;
    }
}

}  // namespace plj::client
