/*
 * Writes the program line at the bottom of a page. It is dated by the manager's print time, or by
 * today's date without a manager. Subclasses call writeFooterText to place the line under their
 * own content.
 */
#include "client/printing/TPLJFooter.h"

#include "client/printing/TPrintManager.h"

namespace plj::client {

QString TPLJFooter::footerText(const QDate& date) {
    return QStringLiteral("Erstellt mit dem Talentis - Wettkampfprogramm am ") +
           date.toString(QStringLiteral("dd.MM.yyyy"));
}

void TPLJFooter::writeFooterText(int x, int y, PrintCanvas& canvas) {
    PrintFont font = manager_ ? manager_->baseFont() : PrintFont{};
    font.height = kFontHeight;
    font.bold = false;
    canvas.setFont(font);
    const QDate date = manager_ ? manager_->printTime().date() : QDate::currentDate();
    canvas.drawText(x, y, footerText(date));
}

void TPLJFooter::renderToPage(int x, int y, IPLPrintObject*, PrintCanvas& canvas, int) {
    writeFooterText(x + 50, y, canvas);
}

}  // namespace plj::client
