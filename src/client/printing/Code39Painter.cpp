/*
 * Draws a Code 39 symbol by walking the encoded elements from left to right. Only bar elements are
 * filled, but x advances by the narrow or wide width for spaces too, so symbolWidth is the sum of
 * all element widths. reservedWidth gets the same width from Code39::symbolWidth without drawing,
 * so a layout can place text before the symbol is painted.
 */
#include "client/printing/Code39Painter.h"

#include <vector>

#include "client/results/Code39.h"

namespace plj::client {

int Code39Painter::paint(PrintCanvas& canvas, int left, int top, int barHeight, const QString& text,
                         bool withText) {
    const std::vector<Code39::Element> elements = Code39::encode(text);

    canvas.setBrushColor(0x000000);
    int x = left;
    for (const Code39::Element& element : elements) {
        const int width = element.wide ? kWide : kNarrow;
        if (element.bar)
            canvas.fillRect({x, top, x + width, top - barHeight});
        x += width;
    }
    const int symbolWidth = x - left;

    if (withText) {
        const PrintFont previous = canvas.font();
        PrintFont font = previous;
        font.height = kTextHeight;
        font.bold = false;
        font.italic = false;
        font.underline = false;
        canvas.setFont(font);
        // The text is measured after the 3 mm font is set, so the centring matches the font the
        // text is drawn in.
        const int textX = left + (symbolWidth - canvas.textWidth(text)) / 2;
        canvas.drawText(textX, top - barHeight - kTextGap, text);
        canvas.setFont(previous);
    }
    return symbolWidth + 1;
}

int Code39Painter::reservedWidth(const QString& text) {
    return Code39::symbolWidth(text, kNarrow, kWide) + 1;
}

}  // namespace plj::client
