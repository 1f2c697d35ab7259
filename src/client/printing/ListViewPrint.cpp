/*
 * Prints a table model onto a print canvas. ListViewPrint::print sets a black pen and hands off to
 * ListViewPrinter, whose constructor scales the given column widths to the printable width once.
 * run() then writes the title, the optional subtitle, the header and the rows from top to bottom,
 * moving the cursor line_ downward (to more negative y) and breaking pages near the bottom.
 * fitText shortens each cell so it fits its column.
 */
#include "client/printing/ListViewPrint.h"

#include <QAbstractItemModel>

#include "client/printing/TAlternatingLineRenderer.h"
#include "client/printing/TPLJFooter.h"

namespace plj::client {
namespace {

class ListViewPrinter {
public:
    // Negative widths count as 0, and scale = (pageWidth - 2 * kSideMargin) / sum. Example: page
    // width 2000 with widths 100 and 300 gives 1700 of room and scale 4.25, so starts are 0 and
    // 425, widths 425 and 1275, and the table width 1700. A sum of 0 gives scale 0, all widths 0
    // and tableWidth_ 0.
    ListViewPrinter(PrintCanvas& canvas, const QAbstractItemModel& model,
                    const QList<int>& columnWidths, const QDateTime& printTime)
        : canvas_(canvas), model_(model), printTime_(printTime) {
        int sum = 0;
        for (const int width : columnWidths)
            sum += std::max(0, width);
        const double scale =
            sum > 0 ? double(canvas.pageWidth() - 2 * ListViewPrint::kSideMargin) / sum : 0;
        int start = 0;
        for (const int width : columnWidths) {
            const int scaled = int(std::max(0, width) * scale);
            starts_.append(start);
            widths_.append(scaled);
            start += scaled;
        }
        tableWidth_ = start;
    }

    void setFont(int height, bool bold) {
        canvas_.setFont(PrintFont{QStringLiteral("Verdana"), height, bold});
    }
    // Moves the cursor down by the current font's cell height plus a gap of 10; since y grows
    // upward, the value is subtracted.
    void newLine() { line_ -= canvas_.font().height + 10; }
    void write(int x, const QString& text) { canvas_.drawText(x, line_, text); }

    // Hidden columns (width 0) are skipped, and the regular font is left set for the rows that
    // follow.
    void writeHeader() {
        setFont(45, true);
        for (qsizetype c = 0; c < widths_.size(); ++c) {
            if (widths_[c] <= 0)
                continue;
            const QString caption =
                model_.headerData(int(c), Qt::Horizontal, Qt::DisplayRole).toString();
            writeCell(int(c), widths_[c], caption);
        }
        newLine();
        setFont(45, false);
    }

    // When fitText returns empty because not even "..." fits, nothing is drawn.
    void writeCell(int column, int width, const QString& text) {
        const QString fitted = ListViewPrint::fitText(canvas_, text, width);
        if (!fitted.isEmpty())
            write(ListViewPrint::kSideMargin + starts_[column], fitted);
    }

    // The footer sits kTopOffset above the page bottom, since the bottom edge is at y =
    // -pageHeight.
    void writeFooter() {
        setFont(TPLJFooter::kFontHeight, false);
        canvas_.drawText(50, ListViewPrint::kTopOffset - canvas_.pageHeight(),
                         TPLJFooter::footerText(printTime_.date()));
    }

    void run(const QString& title, const QString& subtitle) {
        setFont(65, true);
        write(50, title + QStringLiteral(" (") + printTime_.toString(QStringLiteral("hh:mm")) +
                      QLatin1Char(')'));
        if (!subtitle.isEmpty()) {
            newLine();
            setFont(50, false);
            write(50, QStringLiteral("   ") + subtitle);
        }
        newLine();
        newLine();
        // With tableWidth_ 0 no column is visible, so only the title, the subtitle and the footer
        // are printed.
        if (tableWidth_ > 0) {
            writeHeader();
            const int rows = model_.rowCount();
            for (int row = 0; row < rows; ++row) {
                // A page break comes before a row once the cursor is within kBottomReserve of the
                // bottom; with pageHeight 2870, that is when line_ < -2470. The footer is written
                // first, then the cursor returns to the top and the header is repeated.
                if (line_ < ListViewPrint::kBottomReserve - canvas_.pageHeight()) {
                    writeFooter();
                    canvas_.newPage();
                    line_ = -ListViewPrint::kTopOffset;
                    writeHeader();
                }
                writeRow(row);
                newLine();
            }
        }
        // This writes the footer of the last page, including when no rows were printed.
        writeFooter();
    }

    // Even rows are shaded from x 50 to kSideMargin + tableWidth_ over one row height, with top
    // above bottom because y grows upward.
    void writeRow(int row) {
        const int rowHeight = canvas_.font().height + 10;
        if (row % 2 == 0) {
            canvas_.setBrushColor(TAlternatingLineRenderer::kShadeColor);
            canvas_.fillRect(
                {50, line_, ListViewPrint::kSideMargin + tableWidth_, line_ - rowHeight});
        }
        const int columns = int(widths_.size());
        // When every later column is empty, hidden ones included, the first cell may span the
        // whole table width instead of its own column.
        bool hasSubItems = false;
        for (int c = 1; c < columns && !hasSubItems; ++c)
            hasSubItems = !cellText(row, c).isEmpty();
        writeCell(0, hasSubItems ? widths_[0] : tableWidth_, cellText(row, 0));
        for (int c = 1; c < columns; ++c) {
            if (widths_[c] > 0)
                writeCell(c, widths_[c], cellText(row, c));
        }
    }

    QString cellText(int row, int column) const {
        return model_.data(model_.index(row, column), Qt::DisplayRole).toString();
    }

private:
    PrintCanvas& canvas_;
    const QAbstractItemModel& model_;
    QDateTime printTime_;
    QList<int> starts_;
    QList<int> widths_;
    int tableWidth_ = 0;
    int line_ = -ListViewPrint::kTopOffset;
};

}  // namespace

// The text must fit within width - 3. Each candidate is a prefix of the original text plus "...",
// and the search runs from longest to shortest. keep 0 tests "..." alone, and if even that is too
// wide the result is empty.
QString ListViewPrint::fitText(const PrintCanvas& canvas, const QString& text, int width) {
    const int room = width - 3;
    if (canvas.textWidth(text) <= room)
        return text;
    const QString dots = QStringLiteral("...");
    // Cut the original text one character at a time; never shorten what was already cut.
    for (qsizetype keep = text.size() - 1; keep >= 0; --keep) {
        const QString candidate = text.left(keep) + dots;
        if (canvas.textWidth(candidate) <= room)
            return candidate;
    }
    return {};
}

void ListViewPrint::print(PrintCanvas& canvas, const QAbstractItemModel& model,
                          const QList<int>& columnWidths, const QString& title,
                          const QString& subtitle, const QDateTime& printTime) {
    canvas.setPen(0, 0x000000);
    ListViewPrinter printer(canvas, model, columnWidths, printTime);
    printer.run(title, subtitle);
}

}  // namespace plj::client
