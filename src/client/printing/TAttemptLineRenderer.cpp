/*
 * Adds one fixed-width box column per attempt after the four standard columns. In body rows it
 * draws the left borders; in the header row it writes the attempt labels.
 */
#include "client/printing/TAttemptLineRenderer.h"

namespace plj::client {

QList<int> TAttemptLineRenderer::extraColumnWidths() const {
    // A negative attempt count gives no columns.
    return QList<int>(std::max(0, attempts_), kAttemptWidth);
}

void TAttemptLineRenderer::renderExtraBody(int x, int y, const QList<int>& colWidths,
                                           PrintCanvas& canvas, int rowHeight) {
    // Lines at the left edge of the bibs column and of every attempt column.
    int left = x;
    for (qsizetype c = 0; c < colWidths.size(); ++c) {
        // Column 1 is the bibs and columns from 4 on are attempts. Example: with 3 attempts there
        // are 7 columns, and lines are drawn at columns 1, 4, 5 and 6.
        if (c == 1 || c >= 4)
            verticalLine(canvas, left, y, rowHeight, kPenWidth);
        left += colWidths[c];
    }
}

void TAttemptLineRenderer::renderExtraHeader(int x, int y, const QList<int>& colWidths,
                                             const QStringList& cells, PrintCanvas& canvas,
                                             int rowHeight) {
    int left = x;
    for (qsizetype c = 0; c < colWidths.size(); ++c) {
        // Attempt labels come from cells at the same index; a missing one reads as empty through
        // value().
        if (c >= 4)
            writeCell(canvas, left, y, colWidths[c], rowHeight, cells.value(c));
        left += colWidths[c];
    }
}

}  // namespace plj::client
