/*
 * Writes header text along a shared cursor that moves right past each piece. Fonts start from the
 * manager's base font, or from a default font without a manager.
 */
#include "client/printing/TGenericTextHeader.h"

#include "client/printing/TPrintManager.h"

namespace plj::client {

void TGenericTextHeader::textOutWidth(const QString& text, PrintCanvas& canvas) {
    canvas.drawText(cursorX_, cursorY_, text);
    cursorX_ += canvas.textWidth(text);
}

void TGenericTextHeader::setFontHeight(PrintCanvas& canvas, int height, bool bold) {
    PrintFont font = manager_ ? manager_->baseFont() : PrintFont{};
    font.height = height;
    font.bold = bold;
    canvas.setFont(font);
}

}  // namespace plj::client
