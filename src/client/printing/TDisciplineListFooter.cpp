/*
 * Draws the footer of a competition sheet: the hand-in note, the program line and, optionally, a
 * pair of signature lines placed either above the note or level with the program line. getHeight
 * and renderToPage must agree on this layout. With AboveNote the height grows by 155 and the note
 * and program line move 100 and 155 below y. In the other cases the height grows by 55 and the
 * program line sits 55 below the note.
 */
#include "client/printing/TDisciplineListFooter.h"

#include "client/printing/TPrintManager.h"

namespace plj::client {

int TDisciplineListFooter::getHeight() {
    // With kHeight 175, AboveNote gives 330 and the other two cases give 230.
    return kHeight + (signatures_ == Signatures::AboveNote ? 155 : 55);
}

void TDisciplineListFooter::renderSignatures(int y, PrintCanvas& canvas, int pageWidth) {
    struct Field {
        int fromRight;
        QString caption;
    };
    // fromRight is the distance of each 500-wide line's left end from the right page edge. On a
    // 2400-wide page the first line spans 1800 to 2300 and the second spans 1200 to 1700.
    const Field fields[] = {{600, QStringLiteral("Unterschrift Schieds-/Kampfrichter")},
                            {1200, QStringLiteral("Unterschrift Schriftführer")}};
    PrintFont font = manager_ ? manager_->baseFont() : PrintFont{};
    font.height = 27;
    font.bold = false;
    canvas.setFont(font);
    canvas.setPen(2, 0x000000);
    for (const Field& field : fields) {
        const int start = pageWidth - field.fromRight;
        canvas.drawLine(start, y, start + 500, y);
        // The caption is centred over its line and drawn 5 units below it.
        canvas.drawText(start + (500 - canvas.textWidth(field.caption)) / 2, y - 5, field.caption);
    }
}

void TDisciplineListFooter::renderToPage(int x, int y, IPLPrintObject*, PrintCanvas& canvas,
                                         int pageWidth) {
    int noteY = y;
    int footerY = y - 55;
    if (signatures_ == Signatures::AboveNote) {
        renderSignatures(y - 45, canvas, pageWidth);
        noteY = y - 100;
        footerY = y - 155;
    } else if (signatures_ == Signatures::BesideFooter) {
        renderSignatures(y - 55, canvas, pageWidth);
    }
    PrintFont font = manager_ ? manager_->baseFont() : PrintFont{};
    font.height = 35;
    font.bold = true;
    canvas.setFont(font);
    canvas.drawText(x + 50, noteY, kNote);
    writeFooterText(x + 50, footerY, canvas);
}

}  // namespace plj::client
