#pragma once

#include <QString>
#include <QtGlobal>

namespace plj::client {

// A font on the print canvas; the height is the character cell height in 0.1 mm.
// "Verdana" falls back to DejaVu Sans where it is not installed.
struct PrintFont {
    QString name = QStringLiteral("Verdana");
    int height = 35;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const PrintFont&) const = default;
};

// A rectangle in canvas coordinates. With y growing upwards, top is the larger y.
struct PrintRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    bool operator==(const PrintRect&) const = default;
};

// The surface every printed page is drawn on. Coordinates are in 0.1 mm with the origin at
// the top-left corner of the printable area and y growing upwards, so points on the page
// have y <= 0. Text is anchored at the top-left corner of its cell. Colours are 0xRRGGBB.
//
// Backends: the printer or PDF backend over QPainter/QPrinter, and a recording backend for
// tests that keeps every call.
class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    // The printable area in 0.1 mm.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual void newPage() = 0;

    virtual void setFont(const PrintFont& font) = 0;
    virtual PrintFont font() const = 0;
    // Line width in 0.1 mm (0: the thinnest line the device draws) and colour of lines and
    // frames.
    virtual void setPen(int width, quint32 color = 0x000000) = 0;
    // Colour of filled rectangles.
    virtual void setBrushColor(quint32 color) = 0;

    // Size of a text in the current font, in 0.1 mm.
    virtual int textWidth(const QString& text) const = 0;
    virtual int textHeight(const QString& text) const = 0;

    // Text with the top-left corner of its cell at (x, y).
    virtual void drawText(int x, int y, const QString& text) = 0;
    // The same, with everything outside `clip` cut off.
    virtual void drawTextClipped(const PrintRect& clip, int x, int y, const QString& text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // The outline of a rectangle with the current pen.
    virtual void drawRect(const PrintRect& rect) = 0;
    // A rectangle filled with the brush colour, without outline.
    virtual void fillRect(const PrintRect& rect) = 0;
};

}  // namespace plj::client
