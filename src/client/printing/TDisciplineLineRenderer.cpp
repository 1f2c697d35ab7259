/*
 * Writes the four standard columns of a competition row, then hands the rest of the row to the
 * derived renderer through renderExtraBody and renderExtraHeader. Each cell is shortened until it
 * fits its column. Lists of bibs or team members are written in a smaller font over several lines.
 * Column widths are fixed and ignore the cell texts.
 */
#include "client/printing/TDisciplineLineRenderer.h"

#include <QRegularExpression>

namespace plj::client {

TDisciplineLineRenderer::TDisciplineLineRenderer(bool team) : team_(team) {
    // Replaces the base padding of 70 with 19, the same value fitCell and writeCell use.
    padding_ = kPadding;
}

void TDisciplineLineRenderer::setFont(PrintCanvas& canvas, int height, bool bold) const {
    // Starts from the canvas's font so its other attributes are kept; only the height and boldness
    // change.
    PrintFont font = canvas.font();
    font.height = height;
    font.bold = bold;
    canvas.setFont(font);
}

QList<int> TDisciplineLineRenderer::getPreferredColWidths(int, PrintCanvas&, bool,
                                                          const QStringList&) {
    return QList<int>{kPositionWidth, kBibsWidth, kNameWidth, kNameWidth} + extraColumnWidths();
}

QString TDisciplineLineRenderer::fitCell(const PrintCanvas& canvas, const QString& text,
                                         int width) {
    // Example: a 480-wide column leaves 461 for text.
    const int room = width - kPadding;
    if (canvas.textWidth(text) <= room)
        return text;
    const QString dots = QStringLiteral("...");
    // Example on the recording canvas at height 40 (24 per character, so 19 characters fit in
    // 461). A 30-character name tries 26, 22 and 18 kept characters plus dots, all too wide, and
    // then fits with 14 kept characters plus dots (17 * 24 = 408).
    for (qsizetype keep = text.size() - 4; keep >= 0; keep -= 4) {
        const QString candidate = text.left(keep) + dots;
        if (canvas.textWidth(candidate) <= room)
            return candidate;
    }
    // Reached once keep drops below 0: the dots alone if they fit, otherwise empty, and writeCell
    // then draws nothing.
    return canvas.textWidth(dots) <= room ? dots : QString();
}

QStringList TDisciplineLineRenderer::compressedLines(const PrintCanvas& canvas,
                                                     const QStringList& items, int width,
                                                     int maxLines) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString candidate =
            line.isEmpty() ? items[i] : line + QStringLiteral(", ") + items[i];
        // The first item on a line is always taken, however wide; fitCell shortens it later. The
        // 30 is a margin added to each candidate's width.
        if (line.isEmpty() || canvas.textWidth(candidate) + 30 <= width) {
            line = candidate;
            continue;
        }
        // When one more line would reach maxLines, the current line is closed with ",..." and the
        // remaining items are dropped. Example: with maxLines 2, the second line is the one that
        // gets ",...".
        if (lines.size() + 1 >= maxLines) {
            lines.append(line + QStringLiteral(",..."));
            return lines;
        }
        lines.append(line);
        line = items[i];
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

void TDisciplineLineRenderer::writeCell(PrintCanvas& canvas, int x, int y, int width, int rowHeight,
                                        const QString& text) const {
    // A width of zero or less writes nothing.
    if (width <= 0)
        return;
    const QString fitted = fitCell(canvas, text, width);
    if (!fitted.isEmpty())
        canvas.drawText(x + kPadding / 2, y - (rowHeight - canvas.font().height) / 2, fitted);
}

void TDisciplineLineRenderer::writeCompressed(PrintCanvas& canvas, int x, int y, int width,
                                              int rowHeight, const QStringList& items) const {
    const int normal = canvas.font().height;
    // The small font is 40 * 7 / 11 = 25 high.
    setFont(canvas, kFontHeight * 7 / 11, false);
    const int lineHeight = canvas.font().height + 3;
    // Lines are 25 + 3 = 28 apart. Example: a row 100 high holds (100 - 6) / 28 = 3 lines, and the
    // count is never below 1.
    const int maxLines = std::max(1, (rowHeight - 6) / lineHeight);
    const QStringList lines = compressedLines(canvas, items, width - kPadding, maxLines);
    // Centres the block of lines. Example: 2 lines in a 100-high row start at y - (100 - 56 + 3) /
    // 2 = y - 23.
    int lineY = y - (rowHeight - int(lines.size()) * lineHeight + 3) / 2;
    for (const QString& line : lines) {
        // Each line still passes through fitCell, since compressedLines lets a single long item
        // through.
        const QString fitted = fitCell(canvas, line, width);
        canvas.drawText(x + kPadding / 2, lineY, fitted);
        lineY -= lineHeight;
    }
    // Restores the height but not boldness; only body rows, which are not bold, call this.
    setFont(canvas, normal, false);
}

void TDisciplineLineRenderer::verticalLine(PrintCanvas& canvas, int x, int y, int rowHeight,
                                           int penWidth) const {
    canvas.setPen(penWidth, 0x000000);
    // A black line from the row's top down to y - rowHeight.
    canvas.drawLine(x, y, x, y - rowHeight);
}

void TDisciplineLineRenderer::renderBodyLine(int x, int y, bool shaded, const QList<int>& colWidths,
                                             const QStringList& cells, PrintCanvas& canvas,
                                             int totalWidth, int rowHeight) {
    // Shading comes first so the text is drawn over it.
    TAlternatingLineRenderer::renderBodyLine(x, y, shaded, colWidths, cells, canvas, totalWidth,
                                             rowHeight);
    setFont(canvas, kFontHeight, false);
    // Splits on commas with any spaces around them; static so the pattern is compiled once.
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    int left = x;
    // Only the first four columns are written here; fewer widths means fewer columns.
    for (int c = 0; c < 4 && c < colWidths.size(); ++c) {
        const QString text = cells.value(c);
        const QStringList items = text.split(separator, Qt::SkipEmptyParts);
        // Bibs are compressed only when there are two or more. The names column is compressed for
        // every team row, even one with a single member.
        const bool compressed = (c == 1 && items.size() >= 2) || (c == namesColumn() && team_);
        // An empty cell has no items and goes to writeCell, whose fitCell returns empty text, so
        // nothing is drawn.
        if (compressed && !items.isEmpty())
            writeCompressed(canvas, left, y, colWidths[c], rowHeight, items);
        else
            writeCell(canvas, left, y, colWidths[c], rowHeight, text);
        left += colWidths[c];
    }
    renderExtraBody(x, y, colWidths, canvas, rowHeight);
}

void TDisciplineLineRenderer::renderHeaderLine(int x, int y, const QList<int>& colWidths,
                                               const QStringList& cells, PrintCanvas& canvas,
                                               int totalWidth, int rowHeight) {
    setFont(canvas, kFontHeight, true);
    int left = x;
    for (int c = 0; c < 4 && c < colWidths.size(); ++c) {
        writeCell(canvas, left, y, colWidths[c], rowHeight, cells.value(c));
        left += colWidths[c];
    }
    // The derived header cells are written before the rule below the header.
    renderExtraHeader(x, y, colWidths, cells, canvas, rowHeight);
    canvas.setPen(kPenWidth, 0x000000);
    // A rule along the bottom edge of the header row, across the full table width.
    canvas.drawLine(x, y - rowHeight, x + totalWidth, y - rowHeight);
}

}  // namespace plj::client
