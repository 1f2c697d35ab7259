/*
 * Row renderer that the sheet renderers build on. It shades the rows the caller flags, leaves the
 * header untouched and sizes each column to its text width plus padding_. Derived classes reuse
 * the shading and may override the sizing and the text.
 */
#pragma once

#include "client/printing/ILineRenderer.h"

namespace plj::client {

// Grey background behind every other body row; writes no text itself.
class TAlternatingLineRenderer : public ILineRenderer {
public:
    static constexpr quint32 kShadeColor = 0xBDBDBD;

    void renderBodyLine(int x, int y, bool shaded, const QList<int>& colWidths,
                        const QStringList& cells, PrintCanvas& canvas, int totalWidth,
                        int rowHeight) override;
    void renderHeaderLine(int x, int y, const QList<int>& colWidths, const QStringList& cells,
                          PrintCanvas& canvas, int totalWidth, int rowHeight) override;
    QList<int> getPreferredColWidths(int rowHeight, PrintCanvas& canvas, bool bold,
                                     const QStringList& cells) override;

    int padding() const { return padding_; }

protected:
    // Protected so derived renderers can set their own padding, as TDisciplineLineRenderer does
    // with 19.
    int padding_ = 70;
};

}  // namespace plj::client
