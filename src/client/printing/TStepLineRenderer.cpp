/*
 * Adds one column per height or target value, plus a summary column, to the discipline rows. In
 * the header it writes the values and a three-line caption for the summary; in the body it draws
 * only the vertical separator lines. Column 0 gets a width of 0, and stepLines() places the
 * separators for header and body alike. For TargetPoints each value column has three lines: the
 * attempt number in bold, "Pkt", and the value.
 */
#include "client/printing/TStepLineRenderer.h"

namespace plj::client {

TStepLineRenderer::TStepLineRenderer(bool team, ResultFormat format, QList<int> values)
    : TDisciplineLineRenderer(team), format_(format), values_(std::move(values)) {}

QStringList TStepLineRenderer::summaryCaption(ResultFormat format) {
    // Heights and every format not listed here fall through to the height caption.
    switch (format) {
        case ResultFormat::TargetPoints:
            return {QStringLiteral("Anzahl"), QStringLiteral("ersprungener"),
                    QStringLiteral("Weiten (Pkt)")};
        case ResultFormat::TargetPointCollection:
            return {QStringLiteral("Summe"), QStringLiteral("gültiger"),
                    QStringLiteral("Versuche (Pkt)")};
        default:
            return {QStringLiteral("Maximale"), QStringLiteral("übersprungene"),
                    QStringLiteral("Höhe")};
    }
}

QList<int> TStepLineRenderer::getPreferredColWidths(int rowHeight, PrintCanvas& canvas, bool bold,
                                                    const QStringList& cells) {
    QList<int> widths =
        TDisciplineLineRenderer::getPreferredColWidths(rowHeight, canvas, bold, cells);
    // Column 0 is given no width, so its cells take no room; this needs at least one width from
    // the base class.
    widths[0] = 0;
    return widths;
}

QList<int> TStepLineRenderer::extraColumnWidths() const {
    // For 3 values this gives three kStepWidth columns followed by one kSummaryWidth column.
    return QList<int>(values_.size(), kStepWidth) << kSummaryWidth;
}

void TStepLineRenderer::centred(PrintCanvas& canvas, int left, int width, int y,
                                const QString& text) {
    // The text is centred in the cell: a left edge of 100, a width of 200 and a text width of 80
    // give x = 160.
    canvas.drawText(left + (width - canvas.textWidth(text)) / 2, y, text);
}

void TStepLineRenderer::stepLines(int x, int y, const QList<int>& colWidths, PrintCanvas& canvas,
                                  int rowHeight) {
    int left = x;
    for (qsizetype c = 0; c < colWidths.size(); ++c) {
        // A line is drawn at the left edge of column 1 and of every column from 4 on. The last
        // column, the summary, gets double pen width: with 4 base columns, 3 values and a summary,
        // lines go before columns 1, 4, 5, 6 and 7, and column 7's line is double.
        if (c == 1 || c >= 4) {
            const bool beforeSummary = c == colWidths.size() - 1;
            verticalLine(canvas, left, y, rowHeight, beforeSummary ? 2 * kPenWidth : kPenWidth);
        }
        left += colWidths[c];
    }
}

void TStepLineRenderer::renderExtraBody(int x, int y, const QList<int>& colWidths,
                                        PrintCanvas& canvas, int rowHeight) {
    stepLines(x, y, colWidths, canvas, rowHeight);
}

void TStepLineRenderer::renderExtraHeader(int x, int y, const QList<int>& colWidths,
                                          const QStringList&, PrintCanvas& canvas, int rowHeight) {
    const int lineHeight = kHeaderFontHeight + 3;
    int left = x;
    // The value columns start after the first four columns.
    for (int c = 0; c < 4 && c < colWidths.size(); ++c)
        left += colWidths[c];
    for (qsizetype i = 0; i < values_.size(); ++i) {
        const QString value = QString::number(values_[i]);
        int lineY = y - 10;
        // The three lines are stacked from y - 10 downward, each kHeaderFontHeight + 3 lower than
        // the one before.
        if (format_ == ResultFormat::TargetPoints) {
            setFont(canvas, kHeaderFontHeight, true);
            centred(canvas, left, kStepWidth, lineY, QString::number(i + 1));
            setFont(canvas, kHeaderFontHeight, false);
            centred(canvas, left, kStepWidth, lineY - lineHeight, QStringLiteral("Pkt"));
            centred(canvas, left, kStepWidth, lineY - 2 * lineHeight, value);
        } else {
            setFont(canvas, kHeaderFontHeight, false);
            // Other formats write one value, centred vertically: y minus half of what the row has
            // left beyond the font height.
            centred(canvas, left, kStepWidth, y - (rowHeight - kHeaderFontHeight) / 2, value);
        }
        left += kStepWidth;
    }
    setFont(canvas, kHeaderFontHeight, false);
    int lineY = y - 10;
    // The caption's three lines are stacked with the same spacing as the TargetPoints headers.
    for (const QString& line : summaryCaption(format_)) {
        centred(canvas, left, kSummaryWidth, lineY, line);
        lineY -= lineHeight;
    }
    // The header gets the same separator lines as the body, drawn after the text.
    stepLines(x, y, colWidths, canvas, rowHeight);
}

}  // namespace plj::client
