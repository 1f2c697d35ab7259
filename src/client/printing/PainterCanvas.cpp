/*
 * Implements PrintCanvas with a QPainter on a paged device. toDevice multiplies coordinates in 0.1
 * mm by scale_ and negates y, so canvas points with y <= 0 land on the page. Each distinct
 * PrintFont is resolved, sized and measured once and cached in fonts_. setFont points currentFont_
 * at the cached entry, which textWidth, textHeight and drawText read. Drawing calls do nothing
 * while the painter is inactive, but fonts are still cached, so text can be measured.
 */
#include "client/printing/PainterCanvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <cmath>

namespace plj::client {
namespace {

// The key covers every PrintFont field; for example, Verdana at height 45 in bold gives
// "Verdana|45|b--".
QString fontKey(const PrintFont& font) {
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(font.name)
        .arg(font.height)
        .arg(font.bold ? 'b' : '-')
        .arg(font.italic ? 'i' : '-')
        .arg(font.underline ? 'u' : '-');
}

}  // namespace

// Only Verdana has a fallback; any other missing family is returned unchanged for Qt to
// substitute.
QString PainterCanvas::resolveFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family))
        return family;
    if (family.compare(QStringLiteral("Verdana"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return family;
}

PainterCanvas::PainterCanvas(QPagedPaintDevice& device) : device_(device) {
    // Logical device pixels per 0.1 mm; the painter starts at the paint rectangle's corner.
    scale_ = device_.logicalDpiX() / 254.0;
    // The page size is the device size converted to 0.1 mm and truncated; for example, a 200 mm
    // wide paint rectangle gives 2000.
    pageWidth_ = int(device_.width() / scale_);
    pageHeight_ = int(device_.height() / scale_);
    // If begin fails, the painter stays inactive and every later draw call returns early.
    if (painter_.begin(&device_)) {
        painter_.setBackgroundMode(Qt::TransparentMode);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        setPen(0);
    }
    // setFont runs outside the if so that currentFont_ is set even when painting did not start;
    // textWidth dereferences it.
    setFont(font_);
}

PainterCanvas::~PainterCanvas() {
    if (painter_.isActive())
        painter_.end();
}

// Returns false both when painting was never started or has already ended, and when the device
// reports a failure.
bool PainterCanvas::end() {
    if (!painter_.isActive())
        return false;
    return painter_.end();
}

void PainterCanvas::newPage() {
    device_.newPage();
}

// Sizing takes two steps: a first pixel size of height * scale, then a measured ascent + descent,
// then a rescale so the cell matches. Example: height 45 at scale 2.362 wants 106.3 px; if 106 px
// gives a cell of 124, the new size is round(106 * 106.3 / 124) = 91.
const PainterCanvas::FontEntry& PainterCanvas::entry(const PrintFont& font) const {
    const QString key = fontKey(font);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    FontEntry e;
    e.font = QFont(resolveFamily(font.name));
    // The height is the character cell: ascent plus descent.
    e.font.setPixelSize(std::max(1, int(std::lround(font.height * scale_))));
    e.font.setBold(font.bold);
    e.font.setItalic(font.italic);
    e.font.setUnderline(font.underline);
    // No ligatures: the words of a printout stay searchable and copyable in a PDF viewer.
    e.font.setStyleStrategy(QFont::PreferNoShaping);
    QFontMetricsF probe(e.font, &device_);
    const double cell = probe.ascent() + probe.descent();
    // A zero cell height keeps the first size.
    if (cell > 0) {
        const double wanted = font.height * scale_;
        e.font.setPixelSize(std::max(1, int(std::lround(e.font.pixelSize() * wanted / cell))));
    }
    // The metrics are bound to the device, so widths are measured at the output resolution.
    e.metrics = std::make_shared<QFontMetricsF>(e.font, &device_);
    e.ascent = e.metrics->ascent();
    e.height = e.metrics->ascent() + e.metrics->descent();
    return fonts_.emplace(key, std::move(e)).first->second;
}

void PainterCanvas::setFont(const PrintFont& font) {
    font_ = font;
    currentFont_ = &entry(font);
    if (painter_.isActive())
        painter_.setFont(currentFont_->font);
}

void PainterCanvas::setPen(int width, quint32 color) {
    if (!painter_.isActive())
        return;
    QPen pen(QColor::fromRgb(color));
    pen.setWidthF(width * scale_);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
}

// The width is converted back to 0.1 mm and rounded up, so a measured text never takes more room
// on paper than reported.
int PainterCanvas::textWidth(const QString& text) const {
    return int(std::ceil(currentFont_->metrics->horizontalAdvance(text) / scale_));
}

// The text is ignored; every text has the cell height of the current font.
int PainterCanvas::textHeight(const QString&) const {
    return int(std::ceil(currentFont_->height / scale_));
}

void PainterCanvas::drawText(int x, int y, const QString& text) {
    if (!painter_.isActive())
        return;
    const QPointF at = toDevice(x, y);
    // The canvas anchors text at the top of its cell while QPainter draws at the baseline, so the
    // ascent is added to the device y.
    painter_.drawText(QPointF(at.x(), at.y() + currentFont_->ascent), text);
}

// save and restore keep the clip from affecting later calls.
void PainterCanvas::drawTextClipped(const PrintRect& clip, int x, int y, const QString& text) {
    if (!painter_.isActive())
        return;
    painter_.save();
    painter_.setClipRect(toDevice(clip));
    drawText(x, y, text);
    painter_.restore();
}

void PainterCanvas::drawLine(int x1, int y1, int x2, int y2) {
    if (painter_.isActive())
        painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

// normalized gives a positive size even when the corners are passed swapped.
QRectF PainterCanvas::toDevice(const PrintRect& rect) const {
    return QRectF(toDevice(rect.left, rect.top), toDevice(rect.right, rect.bottom)).normalized();
}

// The brush is cleared only inside save/restore, so just the outline is drawn and the painter's
// brush is unchanged afterwards.
void PainterCanvas::drawRect(const PrintRect& rect) {
    if (!painter_.isActive())
        return;
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toDevice(rect));
    painter_.restore();
}

// Fills with brush_ as set by setBrushColor, independent of the painter's brush and without an
// outline.
void PainterCanvas::fillRect(const PrintRect& rect) {
    if (painter_.isActive())
        painter_.fillRect(toDevice(rect), brush_);
}

}  // namespace plj::client
