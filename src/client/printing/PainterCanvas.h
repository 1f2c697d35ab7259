#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <map>
#include <memory>

#include "client/printing/PrintCanvas.h"

class QPagedPaintDevice;
class QFontMetricsF;

namespace plj::client {

// The print canvas on a paged device (a printer or a PDF writer) through QPainter. Logical
// units of 0.1 mm are scaled to the device's resolution; the origin is the top-left corner
// of the device's paint rectangle (inside its margins).
class PainterCanvas final : public PrintCanvas {
public:
    // Starts painting on device; active() tells whether the device accepted.
    explicit PainterCanvas(QPagedPaintDevice& device);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    bool active() const { return painter_.isActive(); }
    // Ends painting; false when the device reported a failure.
    bool end();

    int pageWidth() const override { return pageWidth_; }
    int pageHeight() const override { return pageHeight_; }
    void newPage() override;

    void setFont(const PrintFont& font) override;
    PrintFont font() const override { return font_; }
    void setPen(int width, quint32 color = 0x000000) override;
    void setBrushColor(quint32 color) override { brush_ = QColor::fromRgb(color); }

    int textWidth(const QString& text) const override;
    int textHeight(const QString& text) const override;

    void drawText(int x, int y, const QString& text) override;
    void drawTextClipped(const PrintRect& clip, int x, int y, const QString& text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRect(const PrintRect& rect) override;
    void fillRect(const PrintRect& rect) override;

    // The family printed for a requested one: "Verdana" becomes DejaVu Sans where it is
    // missing.
    static QString resolveFamily(const QString& family);

private:
    struct FontEntry {
        QFont font;
        std::shared_ptr<QFontMetricsF> metrics;
        double ascent = 0;
        double height = 0;
    };
    const FontEntry& entry(const PrintFont& font) const;
    QPointF toDevice(double x, double y) const { return {x * scale_, -y * scale_}; }
    QRectF toDevice(const PrintRect& rect) const;

    QPagedPaintDevice& device_;
    QPainter painter_;
    double scale_ = 1;  // device pixels per 0.1 mm
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    PrintFont font_;
    const FontEntry* currentFont_ = nullptr;
    QColor brush_ = Qt::black;
    // Node-based, so the current font's entry stays put when others are added.
    mutable std::map<QString, FontEntry> fonts_;
};

}  // namespace plj::client
