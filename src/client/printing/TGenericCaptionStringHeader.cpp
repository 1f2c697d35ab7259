/*
 * Builds a one-line page header from a title, an optional bold subtitle and the print stamp, all
 * written along the inherited text cursor. printStamp is shared with the discipline header and
 * reads the print time and page numbers from the manager.
 */
#include "client/printing/TGenericCaptionStringHeader.h"

#include <algorithm>

#include "client/printing/TPrintManager.h"

namespace plj::client {

QString printStamp(const TPrintManager& manager, bool withVersion, int version) {
    QString text = QStringLiteral(" (");
    // A version of 0 or below is left out even when asked for, e.g. " (Version: 3, Druck: 14:05)"
    // versus " (Druck: 14:05)".
    if (withVersion && version > 0)
        text += QStringLiteral("Version: %1, ").arg(version);
    text += QStringLiteral("Druck: ") + manager.printTime().toString(QStringLiteral("hh:mm"));
    // The page part appears only when the manager numbers pages; countedPages supplies the total.
    if (manager.pageNumbering()) {
        text +=
            QStringLiteral(", Seite %1/%2").arg(manager.currentPage()).arg(manager.countedPages());
    }
    return text + QLatin1Char(')');
}

TGenericCaptionStringHeader::TGenericCaptionStringHeader(QString title, QString subtitle,
                                                         int titleFontHeight, int extraHeight)
    : title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      titleFontHeight_(titleFontHeight),
      extraHeight_(extraHeight) {}

int TGenericCaptionStringHeader::getHeight() {
    // The height is at least 40 for the stamp's font, plus extraHeight and 5: a 60-high title with
    // no extra gives 65.
    return std::max(40, titleFontHeight_) + extraHeight_ + 5;
}

void TGenericCaptionStringHeader::renderToPage(int x, int y, IPLPrintObject*, PrintCanvas& canvas,
                                               int) {
    // This is the same start position the discipline header uses: 40 in and 90 below the top.
    cursorX_ = x + 40;
    cursorY_ = y - 90;
    setFontHeight(canvas, titleFontHeight_, false);
    textOutWidth(title_, canvas);
    if (!subtitle_.isEmpty()) {
        setFontHeight(canvas, titleFontHeight_, true);
        textOutWidth(QStringLiteral(" - ") + subtitle_, canvas);
    }
    setFontHeight(canvas, 40, false);
    if (manager_)
        textOutWidth(printStamp(*manager_), canvas);
}

}  // namespace plj::client
