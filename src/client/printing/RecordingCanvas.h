#pragma once

#include <QList>

#include "client/printing/PrintCanvas.h"

namespace plj::client {

// A print canvas that draws nothing and keeps every drawing call, for tests of printed
// output. Text is measured with a fixed rule, independent of installed fonts: every
// character is 3/5 of the font height wide, a line is the font height high.
class RecordingCanvas : public PrintCanvas {
public:
    struct Op {
        enum Kind { Text, ClippedText, Line, Rect, Fill, NewPage };
        Kind kind = Text;
        int page = 0;        // from 0
        PrintRect rect;      // Rect, Fill, ClippedText (the clip)
        int x1 = 0, y1 = 0;  // Text and ClippedText anchor; Line start
        int x2 = 0, y2 = 0;  // Line end
        QString text;        // Text, ClippedText
        PrintFont font;      // Text, ClippedText
        int penWidth = 0;    // Line, Rect
        quint32 color = 0;   // pen colour (Line, Rect) or brush colour (Fill)
    };

    explicit RecordingCanvas(int pageWidth = 2100, int pageHeight = 2970);

    int pageWidth() const override { return pageWidth_; }
    int pageHeight() const override { return pageHeight_; }
    void newPage() override;

    void setFont(const PrintFont& font) override { font_ = font; }
    PrintFont font() const override { return font_; }
    void setPen(int width, quint32 color) override;
    void setBrushColor(quint32 color) override { brushColor_ = color; }

    int textWidth(const QString& text) const override;
    int textHeight(const QString& text) const override;

    void drawText(int x, int y, const QString& text) override;
    void drawTextClipped(const PrintRect& clip, int x, int y, const QString& text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRect(const PrintRect& rect) override;
    void fillRect(const PrintRect& rect) override;

    const QList<Op>& ops() const { return ops_; }
    // The calls of one kind, in order.
    QList<Op> ops(Op::Kind kind) const;
    int pageCount() const { return page_ + 1; }

private:
    Op& record(Op::Kind kind);

    int pageWidth_;
    int pageHeight_;
    int page_ = 0;
    PrintFont font_;
    int penWidth_ = 0;
    quint32 penColor_ = 0;
    quint32 brushColor_ = 0;
    QList<Op> ops_;
};

}  // namespace plj::client
