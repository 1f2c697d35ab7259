/*
 * Draws the page header of a competition sheet from the print context of the page's chunk. On page
 * 1 a time-and-place block goes at the right. Then come an optional Code 39 barcode with the event
 * lines beside it or on a line of their own, and a title line written piece by piece along the
 * inherited text cursor. The notation legend goes below the title. getHeight reserves the larger
 * of the barcode and the time block plus a fixed 110, less 40 for the Default format. barcodeText
 * is public and works without a canvas.
 */
#include "client/printing/TDisciplineListHeader.h"

#include <algorithm>

#include "client/printing/Code39Painter.h"
#include "client/printing/TDisciplinePrintContext.h"
#include "client/printing/TGenericCaptionStringHeader.h"
#include "client/printing/TItemsTablePage.h"
#include "client/printing/TPrintManager.h"
#include "client/results/BarcodeTexts.h"

namespace plj::client {

// Null for a null chunk, or for one whose context is not a discipline context.
TDisciplinePrintContext* disciplineContextOf(IPLPrintObject* chunk) {
    return chunk ? dynamic_cast<TDisciplinePrintContext*>(chunk->printContext()) : nullptr;
}

// Only the three attempt-grid formats get a legend; every other format returns an empty string,
// which renderToPage takes as no legend line.
QString TDisciplineListHeader::legend(ResultFormat format) {
    switch (format) {
        case ResultFormat::Heights:
            return QStringLiteral(
                "Hochsprungnotation: \"o\"=gültig | \"x\"=ungültig | "
                "\"-\"=verzichtet  -  Bitte Versuche pro Höhe vertikal eintragen.");
        case ResultFormat::TargetPoints:
            return QStringLiteral(
                "Zielweitennotation: \"o\"=gültig | \"x\"=ungültig  -  Bitte "
                "Versuche pro Weite vertikal eintragen.");
        case ResultFormat::TargetPointCollection:
            return QStringLiteral(
                "Zielweitennotation: \"o\"=gültig | \"x\"=ungültig  -  Bis zu 2 "
                "Versuche pro Weite vertikal eintragen.");
        default:
            return {};
    }
}

int TDisciplineListHeader::getHeight() {
    // With the barcode and the time block both on: max(120, 120) + 110 = 230. With neither, in the
    // Default format: 0 + 110 - 40 = 70.
    const int barcode = options_.barcode != Barcode::None ? kBarcodeHeight : 0;
    const int block = options_.timeAndPlace ? 120 : 0;
    return std::max(barcode, block) + 110 - (options_.format == ResultFormat::Default ? 40 : 0);
}

QString TDisciplineListHeader::barcodeText(const TDisciplinePrintContext& context,
                                           IPLPrintObject* chunk) const {
    // No barcode when the options turn it off or the page has no discipline, as with the empty
    // fallback context used by renderToPage.
    if (options_.barcode == Barcode::None || context.disciplineId == 0)
        return {};
    // Tally sheets encode only ids from the context, so every page of one sheet carries the same
    // text.
    if (options_.barcode == Barcode::Tally) {
        return encodeTallyBarcode({context.disciplineBarcode, context.participantBarcode,
                                   context.attemptBarcode, context.listVersion});
    }
    // List and ListAlt both take this path and carry the page's first row. A table page knows that
    // row from its own index; other sheets set firstRowIndex in the context. The heat is clamped
    // to at least 1 and the row to at least 0, so a sheet without a heat encodes heat 1.
    const auto* page = dynamic_cast<TItemsTablePage*>(chunk);
    const int firstRow = page ? page->firstIndex() : context.firstRowIndex;
    return encodeListBarcode({context.disciplineBarcode, std::max(1, context.heatNo),
                              context.listVersion, std::max(0, firstRow)});
}

void TDisciplineListHeader::renderTimeAndPlace(int top, const TDisciplinePrintContext& context,
                                               PrintCanvas& canvas, int pageWidth) {
    setFontHeight(canvas, 40, false);
    QString start = QStringLiteral("Wettkampfstart:____________");
    if (context.plannedStart.isValid())
        start += QStringLiteral(" (geplant: ") +
                 context.plannedStart.toString(QStringLiteral("hh:mm")) + QLatin1Char(')');
    QString end = QStringLiteral("Wettkampfende:____________");
    if (!context.placeName.isEmpty())
        end += QStringLiteral(" Anlage: ") + context.placeName;
    // Both lines share one left edge, chosen so that the longer line ends 100 units from the right
    // page edge.
    const int left = pageWidth - 100 - std::max(canvas.textWidth(start), canvas.textWidth(end));
    canvas.drawText(left, top - 50, start);
    canvas.drawText(left, top - 110, end);
}

void TDisciplineListHeader::renderEventLines(int x, int y, const TDisciplinePrintContext& context,
                                             PrintCanvas& canvas, bool besideBarcode) {
    // The second line is the event date, preceded by the print heading and a space when there is
    // one.
    const QString second = context.printHeading.isEmpty()
                               ? context.eventDate.toString(QStringLiteral("dd.MM.yyyy"))
                               : context.printHeading + QLatin1Char(' ') +
                                     context.eventDate.toString(QStringLiteral("dd.MM.yyyy"));
    setFontHeight(canvas, 40, true);
    canvas.drawText(x, y, context.eventName);
    setFontHeight(canvas, 40, false);
    // Beside the barcode the date goes 50 below the event name. On its own line it follows the
    // name after a space plus 20 units.
    if (besideBarcode)
        canvas.drawText(x, y - 50, second);
    else
        canvas.drawText(x + canvas.textWidth(context.eventName + QLatin1Char(' ')) + 20, y, second);
}

void TDisciplineListHeader::renderToPage(int left, int top, IPLPrintObject* chunk,
                                         PrintCanvas& canvas, int pageWidth) {
    // A page without sheet data still gets its title line and stamp.
    const TDisciplinePrintContext none;
    const TDisciplinePrintContext* context = disciplineContextOf(chunk);
    if (!context)
        context = &none;
    const int x = left + 40;
    const int y = top - 90;
    // The title cursor starts 40 in and 90 below the top. textOutWidth moves cursorX_ along, and
    // the barcode and event line push cursorY_ down.
    cursorX_ = x;
    cursorY_ = y;

    // The block needs a manager and shows only while the manager's current page is 1.
    if (options_.timeAndPlace && manager_ && manager_->currentPage() == 1)
        renderTimeAndPlace(top, *context, canvas, pageWidth);

    const QString barcode = barcodeText(*context, chunk);
    if (!barcode.isEmpty()) {
        // The bars stand 60 above and below the line y.
        const int barcodeLeft = x + 320;
        const int width = Code39Painter::paint(canvas, barcodeLeft, y + kBarcodeHeight / 2,
                                               kBarcodeHeight, barcode);
        if (options_.eventLine == EventLine::BesideBarcode)
            renderEventLines(barcodeLeft + width + 100, y + kBarcodeHeight / 2, *context, canvas,
                             true);
        // The title line drops by the barcode's full height to clear it.
        cursorY_ -= 120;
    }
    if (options_.eventLine == EventLine::OwnLine) {
        renderEventLines(cursorX_, cursorY_, *context, canvas, false);
        // One 40-high line plus 20 units of spacing.
        cursorY_ -= 40 + 20;
    }

    // Remembered so that the legend sits 50 below the title line wherever the cursor ends up.
    const int titleY = cursorY_;
    if (!context->titlePrefix.isEmpty()) {
        setFontHeight(canvas, 45, true);
        textOutWidth(context->titlePrefix + QStringLiteral(" - "), canvas);
    }
    // heatNo 0 means no heat, and then the heat word and number are left out. getHeatString picks
    // the word from the result kind.
    if (context->heatNo > 0) {
        setFontHeight(canvas, 40, true);
        textOutWidth(context->getHeatString() + QLatin1Char(' ') +
                         QString::number(context->heatNo) + QLatin1Char(' '),
                     canvas);
    }
    setFontHeight(canvas, 40, false);
    textOutWidth(context->disciplineName + QLatin1Char(' '), canvas);
    setFontHeight(canvas, 35, false);
    // The "- " is written even when the subtitle is empty.
    textOutWidth(QStringLiteral("- ") + context->subtitle, canvas);
    setFontHeight(canvas, 40, false);
    // The version appears in the stamp only when listVersion is above 0.
    if (manager_)
        textOutWidth(printStamp(*manager_, true, context->listVersion), canvas);

    const QString notation = legend(options_.format);
    if (!notation.isEmpty()) {
        setFontHeight(canvas, 40, false);
        // The legend starts at left + 100, whatever the length of the title line.
        canvas.drawText(left + 100, titleY - 50, notation);
    }
}

}  // namespace plj::client
