/*
 * Writes a table's rows as plain text in a font sized from the row height. Body lines are first
 * drawn by the base renderer, then their cells are written on top; header lines only get their
 * text. The font is set before the column widths are measured, so the measured widths match the
 * font used for drawing.
 */
#include "client/printing/TSimpleLineRenderer.h"

namespace plj::client {

void TSimpleLineRenderer::setRowFont(PrintCanvas& canvas, int rowHeight, bool bold) {
    PrintFont font = canvas.font();
    // Integer arithmetic: a row height of 60 gives a font height of 45, and 50 gives 37.
    font.height = rowHeight * 3 / 4;
    font.bold = bold;
    canvas.setFont(font);
}

void TSimpleLineRenderer::writeCells(int x, int y, const QList<int>& colWidths,
                                     const QStringList& cells, PrintCanvas& canvas, int rowHeight) {
    int left = x;
    // Cells without a width, and widths without a cell, are skipped.
    const qsizetype count = std::min(cells.size(), colWidths.size());
    for (qsizetype i = 0; i < count; ++i) {
        // The text is drawn a tenth of the row height below y (6 for a row of 60). The left edge
        // moves by each column's width whether or not the text fits.
        canvas.drawText(left, y - rowHeight / 10, cells[i]);
        left += colWidths[i];
    }
}

void TSimpleLineRenderer::renderBodyLine(int x, int y, bool shaded, const QList<int>& colWidths,
                                         const QStringList& cells, PrintCanvas& canvas,
                                         int totalWidth, int rowHeight) {
    TAlternatingLineRenderer::renderBodyLine(x, y, shaded, colWidths, cells, canvas, totalWidth,
                                             rowHeight);
    setRowFont(canvas, rowHeight, false);
    writeCells(x, y, colWidths, cells, canvas, rowHeight);
}

void TSimpleLineRenderer::renderHeaderLine(int x, int y, const QList<int>& colWidths,
                                           const QStringList& cells, PrintCanvas& canvas, int,
                                           int rowHeight) {
    setRowFont(canvas, rowHeight, true);
    writeCells(x, y, colWidths, cells, canvas, rowHeight);
}

QList<int> TSimpleLineRenderer::getPreferredColWidths(int rowHeight, PrintCanvas& canvas, bool bold,
                                                      const QStringList& cells) {
    // The bold or regular row font is set before the base class measures, so the widths come from
    // the font that will draw the cells.
    setRowFont(canvas, rowHeight, bold);
    return TAlternatingLineRenderer::getPreferredColWidths(rowHeight, canvas, bold, cells);
}

}  // namespace plj::client
