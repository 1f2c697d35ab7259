#pragma once

#include <QString>

#include "client/printing/PrintCanvas.h"

namespace plj::client {

// Draws a barcode text as a Code 39 symbol on the print canvas: bars from the given top-left
// corner downwards, a narrow element 0.4 mm and a wide one 0.8 mm, and the text itself
// centred under the bars.
class Code39Painter {
public:
    static constexpr int kNarrow = 4;
    static constexpr int kWide = 8;
    // The text under the bars: 3 mm high, 0.5 mm below them.
    static constexpr int kTextHeight = 30;
    static constexpr int kTextGap = 5;

    // Returns the width the page layout reserves for the symbol (its width rounded down plus
    // one); text placed right of it starts there. The canvas font is restored; the brush
    // colour is left black.
    // Throws EBarcodeError for a text outside the Code 39 character set.
    static int paint(PrintCanvas& canvas, int left, int top, int barHeight, const QString& text,
                     bool withText = true);

    // The width paint() reports, without drawing.
    static int reservedWidth(const QString& text);
};

}  // namespace plj::client
