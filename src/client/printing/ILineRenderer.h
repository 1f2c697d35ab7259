#pragma once

#include <QList>
#include <QStringList>

#include "client/printing/PrintCanvas.h"

namespace plj::client {

// How one row of a printed table looks. y is the row's top; the row reaches down to
// y - rowHeight. Columns start at x, each after the previous one's width; cells beyond the
// list of widths are not drawn.
class ILineRenderer {
public:
    virtual ~ILineRenderer() = default;
    virtual void renderBodyLine(int x, int y, bool shaded, const QList<int>& colWidths,
                                const QStringList& cells, PrintCanvas& canvas, int totalWidth,
                                int rowHeight) = 0;
    virtual void renderHeaderLine(int x, int y, const QList<int>& colWidths,
                                  const QStringList& cells, PrintCanvas& canvas, int totalWidth,
                                  int rowHeight) = 0;
    // The width each cell would like, in the row's font (bold for the header).
    virtual QList<int> getPreferredColWidths(int rowHeight, PrintCanvas& canvas, bool bold,
                                             const QStringList& cells) = 0;
};

}  // namespace plj::client
