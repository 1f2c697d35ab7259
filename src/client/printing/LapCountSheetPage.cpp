/*
 * Draws one lap count sheet page for one or two participants side by side, each in an equal share
 * of the page width. For each participant, renderParticipant writes four label and value lines,
 * then a lap table with points and time boxes, then two closing rows. lapCount decides how many
 * lap rows fit the page height. Fonts derive from the layout's row height and the manager's base
 * font. renderToPage also sets the context's first row index for the page barcode.
 */
#include "client/printing/LapCountSheetPage.h"

#include <QRegularExpression>
#include <algorithm>

#include "client/printing/TDisciplineLineRenderer.h"
#include "client/printing/TPrintManager.h"
#include "client/shell/Language.h"

namespace plj::client {

LapCountSheetPage::LapCountSheetPage(const Layout& layout, QList<TPrintRow> rows, int height,
                                     std::shared_ptr<TDisciplinePrintContext> context)
    : layout_(layout), rows_(std::move(rows)), height_(height), context_(std::move(context)) {}

// The lap table starts five rows down, and its header, the laps and two closing rows follow, so
// laps are contentHeight / rowHeight - 8 rounded down: height 2000 with row height 100 gives (2000
// - 700) / 100 - 1 = 12. A page that is too small gives 0.
int LapCountSheetPage::lapCount(int contentHeight, int rowHeight) {
    if (rowHeight <= 0)
        return 0;
    return std::max(0, (contentHeight - 5 * rowHeight - 2 * rowHeight) / rowHeight - 1);
}

void LapCountSheetPage::setFont(PrintCanvas& canvas, int height, bool bold) {
    // Without a manager the default PrintFont is used; only height and bold are changed here.
    PrintFont font = manager_ ? manager_->baseFont() : PrintFont{};
    font.height = height;
    font.bold = bold;
    canvas.setFont(font);
}

void LapCountSheetPage::renderValue(int x, int y, int width, const QString& value,
                                    PrintCanvas& canvas) {
    // Values are bold at three quarters of the row height, e.g. 90 for a row height of 120.
    const int normal = layout_.rowHeight * 3 / 4;
    setFont(canvas, normal, true);
    if (canvas.textWidth(value) <= width) {
        canvas.drawText(x, y, value);
        return;
    }
    // Too long: smaller, over the lines the row holds, cut with ",...".
    setFont(canvas, normal * 7 / 12, true);
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    const QStringList items = value.split(separator, Qt::SkipEmptyParts);
    const int lineHeight = canvas.font().height + 3;
    // At least one line is drawn, even when the row is lower than one line.
    const int maxLines = std::max(1, layout_.rowHeight / lineHeight);
    int lineY = y;
    for (const QString& line :
         TDisciplineLineRenderer::compressedLines(canvas, items, width, maxLines)) {
        canvas.drawText(x, lineY, line);
        lineY -= lineHeight;
    }
}

void LapCountSheetPage::renderParticipant(int x, int y, int width, const TPrintRow& row,
                                          PrintCanvas& canvas) {
    const int rh = layout_.rowHeight;
    const int textOffset = rh / 10;
    // Lane, team, names and bibs; the row's cells are lane, bibs, team, names.
    const QString labels[] = {QStringLiteral("Bahn"), getLanguageString(lcTeam),
                              layout_.team ? QStringLiteral("Namen") : QStringLiteral("Name"),
                              QStringLiteral("Startnr.")};
    const int cellOf[] = {0, 2, 3, 1};
    // The values stand 250 right of the labels, further when a label is wider than that.
    setFont(canvas, rh * 3 / 4, false);
    // A label 280 wide pushes every value to 310, so all four values start in one column.
    int valueOffset = kValueOffset;
    for (const QString& label : labels)
        valueOffset = std::max(valueOffset, canvas.textWidth(label) + 30);
    int lineY = y;
    for (int i = 0; i < 4; ++i) {
        setFont(canvas, rh * 3 / 4, false);
        canvas.drawText(x + 20, lineY - textOffset, labels[i]);
        // The value gets the share minus 20 margin on each side and minus the label offset.
        renderValue(x + 20 + valueOffset, lineY - textOffset, width - 40 - valueOffset,
                    row.cells.value(cellOf[i]), canvas);
        lineY -= rh;
    }

    // The lap table one row below the lines.
    setFont(canvas, rh * 3 / 4, true);
    QStringList headers = {QStringLiteral("Runde"), QStringLiteral("Punkte")};
    for (const QString& attempt : layout_.attemptHeaders)
        headers << QStringLiteral("Zeit ") + attempt;
    QList<int> widths;
    int total = 0;
    for (const QString& header : headers) {
        // Each column is at least kMinTimeWidth wide and 20 wider than its header text.
        widths << std::max(kMinTimeWidth, canvas.textWidth(header) + 20);
        total += widths.last();
    }
    // Two participants side by side may not have room for the full widths: the columns
    // shrink to the participant's share and their texts are clipped, never running into the
    // neighbour's table.
    const int room = width - 40;
    int headerFont = rh * 3 / 4;
    if (total > room && total > 0) {
        for (int& w : widths)
            w = w * room / total;
        headerFont = std::max(25, headerFont * room / total);
    }
    canvas.setPen(2, 0x000000);
    int tableY = y - 5 * rh;
    // Columns from firstBox on get a box; cells before it are text only.
    const auto rowBoxes = [&](int top, const QStringList& cells, int firstBox) {
        int left = x + 20;
        for (qsizetype c = 0; c < widths.size(); ++c) {
            if (c >= firstBox)
                canvas.drawRect({left, top, left + widths[c], top - rh});
            if (c < cells.size()) {
                // A closing caption spans the two columns before the boxes.
                const int clipRight =
                    c + 1 < firstBox ? x + 20 + widths[0] + widths[1] : left + widths[c];
                canvas.drawTextClipped({left, top, clipRight, top - rh}, left + 10,
                                       top - textOffset, cells[c]);
            }
            left += widths[c];
        }
    };
    setFont(canvas, headerFont, true);
    rowBoxes(tableY, headers, 0);
    setFont(canvas, rh * 3 / 4, false);
    const int laps = lapCount(height_, rh);
    for (int lap = 1; lap <= laps; ++lap) {
        tableY -= rh;
        rowBoxes(tableY, {QString::number(lap), QString::number(lap * layout_.pointsPerLap)}, 0);
    }
    setFont(canvas, rh * 4 / 7, true);
    for (const QString& closing :
         {QStringLiteral("Pkt. letzte Runde:"), QStringLiteral("Gesamtpunkte:")}) {
        tableY -= rh;
        rowBoxes(tableY, {closing}, 2);
    }
}

void LapCountSheetPage::renderToPage(int x, int y, IPLPrintObject*, PrintCanvas& canvas,
                                     int pageWidth) {
    // An empty page draws nothing and leaves the context's row index unchanged.
    if (rows_.isEmpty())
        return;
    // The barcode of this page points at its first participant.
    if (context_)
        context_->firstRowIndex = std::max(0, rows_.first().cells.value(0).toInt() - 1);
    // Each participant gets an equal share, e.g. 950 each for two rows on a 1900-wide page. The
    // barcode index set above is lane minus one, so lane 3 gives 2, and a lane that is not a
    // number gives 0.
    const int share = pageWidth / int(rows_.size());
    for (qsizetype i = 0; i < rows_.size(); ++i)
        renderParticipant(x + int(i) * share, y, share, rows_[i], canvas);
}

}  // namespace plj::client
