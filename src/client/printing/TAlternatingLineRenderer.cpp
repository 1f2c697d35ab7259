/*
 * Draws only the shading of flagged rows and sizes columns to their text plus padding; header rows
 * get nothing.
 */
#include "client/printing/TAlternatingLineRenderer.h"

namespace plj::client {

void TAlternatingLineRenderer::renderBodyLine(int x, int y, bool shaded, const QList<int>&,
                                              const QStringList&, PrintCanvas& canvas,
                                              int totalWidth, int rowHeight) {
    if (!shaded)
        return;
    canvas.setBrushColor(kShadeColor);
    // The rectangle spans from the row's top y to y - rowHeight across the full table width.
    canvas.fillRect({x, y, x + totalWidth, y - rowHeight});
}

void TAlternatingLineRenderer::renderHeaderLine(int, int, const QList<int>&, const QStringList&,
                                                PrintCanvas&, int, int) {}

QList<int> TAlternatingLineRenderer::getPreferredColWidths(int, PrintCanvas& canvas, bool,
                                                           const QStringList& cells) {
    QList<int> widths;
    for (const QString& cell : cells)
        widths.append(canvas.textWidth(cell) + padding_);
    return widths;
}

}  // namespace plj::client
