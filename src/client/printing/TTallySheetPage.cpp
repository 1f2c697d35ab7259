/*
 * Renders one tally sheet: three header lines, a caption row and one boxed row per zone, each
 * placed by subtracting from the starting y so later items sit lower on the page. The protocol
 * page calls the same helpers in the same order: beginPage, renderHeaderLines, renderTableHeader,
 * then the zone rows. Every font change goes through setFont, which starts from the manager's base
 * font once setPrintcontext has supplied one. renderToPage also writes this page's row tag and
 * attempt into the shared print context before drawing.
 */
#include "client/printing/TTallySheetPage.h"

#include <QStringList>

#include "client/printing/TPrintManager.h"
#include "client/shell/Language.h"

namespace plj::client {

TTallySheetPage::TTallySheetPage(int rowHeight, int attempt, int zones, int rowIndex,
                                 std::shared_ptr<const TPrintTable> table,
                                 std::shared_ptr<TDisciplinePrintContext> context)
    : rowHeight_(rowHeight),
      attempt_(attempt),
      zones_(zones),
      rowIndex_(rowIndex),
      table_(std::move(table)),
      context_(std::move(context)) {}

int TTallySheetPage::getHeight() {
    return headerSpace(rowHeight_) + (zones_ + 1) * rowHeight_ + footerSpace(rowHeight_);
}

void TTallySheetPage::setFont(PrintCanvas& canvas, int height, bool bold, bool italic) const {
    // Without a manager a default PrintFont is the base; underline is always cleared so it cannot
    // carry over from the base font.
    PrintFont font = manager_ ? manager_->baseFont() : PrintFont{};
    font.height = height;
    font.bold = bold;
    font.italic = italic;
    font.underline = false;
    canvas.setFont(font);
}

void TTallySheetPage::beginPage(PrintCanvas& canvas) const {
    setFont(canvas, rowHeight_ / 3, false);
    canvas.setPen(2, 0x000000);
}

void TTallySheetPage::drawRightAligned(PrintCanvas& canvas, int right, int y, const QString& text) {
    // Uses the width in the current font, so the caller must set the font first.
    canvas.drawText(right - canvas.textWidth(text), y, text);
}

void TTallySheetPage::renderHeaderLine(int x, int y, const QString& label, const QString& value,
                                       PrintCanvas& canvas, int pageWidth) const {
    const int height = rowHeight_ / 3;
    setFont(canvas, height, false);
    canvas.drawText(x, y, label);
    setFont(canvas, height, true);
    // The value fits when its right end stays kValueOffset (250) short of the page width; it is
    // then drawn once in bold and the normal font restored.
    if (x + kValueOffset + canvas.textWidth(value) < pageWidth - kValueOffset) {
        canvas.drawText(x + kValueOffset, y, value);
        setFont(canvas, height, false);
        return;
    }
    // Too wide: smaller, broken at the commas, cut with ",..." after one row height.
    const int small = height * 7 / 12;
    setFont(canvas, small, true);
    // The widest a joined line may be, measured from the label's x.
    const int limit = pageWidth - x - 515;
    QStringList pieces;
    // Pieces are trimmed and whitespace-only pieces dropped, so "a, ,b" yields "a" and "b".
    for (const QString& piece : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!piece.trimmed().isEmpty())
            pieces << piece.trimmed();
    }
    const int step = small + 7;
    int accumulated = 0;
    qsizetype next = 0;
    while (next < pieces.size()) {
        QString line = pieces[next++];
        // Greedily joins pieces while the joined text stays under limit; a single piece wider than
        // limit still forms its own line.
        while (next < pieces.size() &&
               canvas.textWidth(line + QStringLiteral(", ") + pieces[next]) < limit)
            line += QStringLiteral(", ") + pieces[next++];
        // Stops when a further line would pass the row height. With rowHeight 120 and small 23,
        // lines go at 0, 30, 60 and 90; at 90, 90+53 > 120, so the fourth line is the last and
        // gets ",..." if pieces remain.
        if (accumulated + 2 * small + 7 > rowHeight_) {
            if (next < pieces.size())
                line += QStringLiteral(",...");
            canvas.drawText(x + kValueOffset, y - accumulated, line);
            break;
        }
        canvas.drawText(x + kValueOffset, y - accumulated, line);
        accumulated += step;
    }
    setFont(canvas, height, false);
}

void TTallySheetPage::renderHeaderLines(int x, int y, const QString& attempt, const QString& team,
                                        const QString& names, PrintCanvas& canvas,
                                        int pageWidth) const {
    const int line = rowHeight_ / 3;
    renderHeaderLine(x, y, QStringLiteral("Versuch"), attempt, canvas, pageWidth);
    renderHeaderLine(x, y - line - 20, getLanguageString(lcTeam), team, canvas, pageWidth);
    // Only a null names string drops the third line; an empty one still prints the label.
    if (names.isNull())
        return;
    // "Namen" for team tables, "Name" otherwise.
    renderHeaderLine(x, y - 2 * line - 40,
                     table_ && table_->team ? QStringLiteral("Namen") : QStringLiteral("Name"),
                     names, canvas, pageWidth);
}

int TTallySheetPage::renderTableHeader(int x, int y, PrintCanvas& canvas) const {
    // headerSpace reserves four steps of rowHeight/3 + 20; for 120 that is 240 units below y.
    const int top = y - headerSpace(rowHeight_);
    const int font = rowHeight_ * 3 / 5;
    setFont(canvas, font, false);
    // Centres the font vertically in the row: rowHeight 120 gives font 72 and text at top - 24.
    const int textY = top - (rowHeight_ - font) / 2;
    canvas.drawText(x, textY, QStringLiteral("Zone"));
    canvas.drawLine(x + 250, top, x + 250, top - rowHeight_);
    canvas.drawText(x + 280, textY, QStringLiteral("Strichliste"));
    canvas.drawLine(x + 950, top, x + 950, top - rowHeight_);
    canvas.drawLine(x, top - rowHeight_, x + 1150, top - rowHeight_);
    // The caption row's bottom, which is the top of zone 1.
    return top - rowHeight_;
}

void TTallySheetPage::renderZoneRow(int x, int top, int zone, PrintCanvas& canvas) const {
    const int font = rowHeight_ * 3 / 5;
    setFont(canvas, font, false, true);
    // The zone number is italic and ends just left of the first column line at x+250.
    drawRightAligned(canvas, x + 240, top - (rowHeight_ - font) / 2, QString::number(zone));
    const int bottom = top - rowHeight_;
    for (const int at : {x + 250, x + 950, x + 1150})
        canvas.drawLine(at, top, at, bottom);
    canvas.drawLine(x, bottom, x + 1150, bottom);
}

void TTallySheetPage::renderToPage(int x, int y, IPLPrintObject*, PrintCanvas& canvas,
                                   int pageWidth) {
    beginPage(canvas);
    x += 200;
    // A row index outside the table leaves row null.
    const TPrintRow* row = table_ && rowIndex_ >= 0 && rowIndex_ < table_->rows.size()
                               ? &table_->rows[rowIndex_]
                               : nullptr;
    // The names are read from cell 3 and the team from cell 2, so fewer than four cells draws only
    // the error text.
    if (row == nullptr || row->cells.size() <= 3) {
        canvas.drawText(x, y, kModelError);
        return;
    }
    // The page header reads the barcode of this page from the context.
    if (context_) {
        // All pages of a body share this context, so these values describe only the page being
        // rendered at the moment.
        context_->participantBarcode = row->tag;
        context_->attemptBarcode = attempt_;
    }
    // Attempt 0, as from a table without attempts, prints "____" to be filled in by hand.
    renderHeaderLines(x, y, attempt_ >= 1 ? QString::number(attempt_) : QStringLiteral("____"),
                      row->cells[2], row->cells[3], canvas, pageWidth);
    const int first = renderTableHeader(x, y, canvas);
    // Zone rows are numbered from 1 and stacked one row height apart below the caption.
    for (int zone = 1; zone <= zones_; ++zone)
        renderZoneRow(x, first - (zone - 1) * rowHeight_, zone, canvas);
    // Leaves the canvas in the small bold font.
    setFont(canvas, rowHeight_ / 3, true);
}

}  // namespace plj::client
