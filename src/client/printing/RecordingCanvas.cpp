/*
 * Records each drawing call as an Op tagged with the current page index and with the font, pen or
 * brush state set at that moment. The setters only change that state and record nothing. Tests
 * read ops() afterwards, whole or filtered by kind.
 */
#include "client/printing/RecordingCanvas.h"

namespace plj::client {

RecordingCanvas::RecordingCanvas(int pageWidth, int pageHeight)
    : pageWidth_(pageWidth), pageHeight_(pageHeight) {}

void RecordingCanvas::newPage() {
    // The NewPage op carries the index of the page it closes; ops after it get the next index.
    record(Op::NewPage);
    ++page_;
}

void RecordingCanvas::setPen(int width, quint32 color) {
    penWidth_ = width;
    penColor_ = color;
}

int RecordingCanvas::textWidth(const QString& text) const {
    // Example: 10 characters at font height 40 give 10 * 40 * 3 / 5 = 240. Integer division
    // truncates.
    return int(text.size()) * font_.height * 3 / 5;
}

int RecordingCanvas::textHeight(const QString&) const {
    return font_.height;
}

void RecordingCanvas::drawText(int x, int y, const QString& text) {
    Op& op = record(Op::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    op.font = font_;
}

void RecordingCanvas::drawTextClipped(const PrintRect& clip, int x, int y, const QString& text) {
    Op& op = record(Op::ClippedText);
    op.rect = clip;
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    op.font = font_;
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2) {
    Op& op = record(Op::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.penWidth = penWidth_;
    op.color = penColor_;
}

void RecordingCanvas::drawRect(const PrintRect& rect) {
    Op& op = record(Op::Rect);
    op.rect = rect;
    op.penWidth = penWidth_;
    op.color = penColor_;
}

void RecordingCanvas::fillRect(const PrintRect& rect) {
    Op& op = record(Op::Fill);
    op.rect = rect;
    // A fill takes the brush colour, not the pen's, and keeps penWidth at 0.
    op.color = brushColor_;
}

QList<RecordingCanvas::Op> RecordingCanvas::ops(Op::Kind kind) const {
    QList<Op> out;
    for (const Op& op : ops_) {
        if (op.kind == kind)
            out.append(op);
    }
    return out;
}

// Returns a reference into ops_ so the caller can fill in the fields; it is valid only until the
// next append.
RecordingCanvas::Op& RecordingCanvas::record(Op::Kind kind) {
    Op op;
    op.kind = kind;
    op.page = page_;
    ops_.append(op);
    return ops_.last();
}

}  // namespace plj::client
