/*
 * Draws the capture protocol page. It reuses the tally sheet's header lines, caption row and zone
 * rows, prints each zone's typed count next to its count box, then adds two boxed result lines for
 * the computed total and the stored points. The constructor hands the count table to the base as
 * its table and derives the zone count from the table's rows. As a result, both getHeight and the
 * row loop follow however many rows were supplied rather than a fixed zone number.
 */
#include "client/printing/TTallyProtocolPage.h"

namespace plj::client {

TTallyProtocolPage::TTallyProtocolPage(int rowHeight, int attempt,
                                       std::shared_ptr<const TPrintTable> counts,
                                       std::shared_ptr<TDisciplinePrintContext> context,
                                       Values values)
    : TTallySheetPage(rowHeight, attempt, 0, 0, counts, std::move(context)),
      values_(std::move(values)) {
    // The base gets zones 0 and row index 0; the real zone count comes from the row count here, so
    // printProtocol's 15 rows give 15 zones and a null table gives none.
    zones_ = table_ ? int(table_->rows.size()) : 0;
}

int TTallyProtocolPage::getHeight() {
    return headerSpace(rowHeight_) + (zones_ + 1) * rowHeight_ + footerSpace(rowHeight_);
}

void TTallyProtocolPage::renderResultLine(int x, int top, const QString& label, int value,
                                          bool bold, PrintCanvas& canvas) const {
    setFont(canvas, rowHeight_ / 3, bold);
    // The label ends 20 units left of the box, which spans x+950 to x+1150 like the count column
    // of the zone rows; only the box's left, right and bottom edges are drawn.
    drawRightAligned(canvas, x + 950 - 20, top - 20, label);
    const int bottom = top - rowHeight_;
    canvas.drawLine(x + 950, top, x + 950, bottom);
    canvas.drawLine(x + 1150, top, x + 1150, bottom);
    canvas.drawLine(x + 950, bottom, x + 1150, bottom);
    drawRightAligned(canvas, x + 1130, top - 20, QString::number(value));
}

void TTallyProtocolPage::renderToPage(int x, int y, IPLPrintObject*, PrintCanvas& canvas,
                                      int pageWidth) {
    beginPage(canvas);
    // Same 200-unit indent as the tally sheet, so the shared helpers line up.
    x += 200;
    // An empty participant name becomes a null QString because renderHeaderLines drops the name
    // line only on null; an empty but non-null string would still print the label.
    renderHeaderLines(x, y, QString::number(attempt_), values_.teamName,
                      values_.participantName.isEmpty() ? QString() : values_.participantName,
                      canvas, pageWidth);
    const int first = renderTableHeader(x, y, canvas);
    const int font = rowHeight_ * 3 / 5;
    for (int i = 0; i < zones_; ++i) {
        const TPrintRow& row = table_->rows[i];
        // A row with no cells gets neither a zone number nor lines; printProtocol always gives
        // each row one cell, possibly empty.
        if (row.cells.isEmpty())
            continue;
        const int top = first - i * rowHeight_;
        renderZoneRow(x, top, i + 1, canvas);
        setFont(canvas, font, false);
        // The count ends 10 units left of the count box at x+950, at the right end of the tally
        // column, vertically centred like the zone number.
        drawRightAligned(canvas, x + 940, top - (rowHeight_ - font) / 2, row.cells.first());
    }
    // One empty row below the zones, then the two sums.
    const int top = first - (zones_ + 1) * rowHeight_;
    renderResultLine(x, top, QStringLiteral("Berechnete Gesamtpunkte:"), values_.computedTotal,
                     false, canvas);
    renderResultLine(x, top - rowHeight_, QStringLiteral("Erfasste Punkte:"), values_.storedPoints,
                     true, canvas);
    // Leaves the canvas in the small bold font, as the tally sheet's renderToPage does.
    setFont(canvas, rowHeight_ / 3, true);
}

}  // namespace plj::client
