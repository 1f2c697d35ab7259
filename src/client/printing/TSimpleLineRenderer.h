#pragma once

#include "client/printing/TAlternatingLineRenderer.h"

namespace plj::client {

// The alternating rows with their cells written left to right in a font 3/4 of the row height;
// the header row bold and never shaded.
class TSimpleLineRenderer : public TAlternatingLineRenderer {
public:
    void renderBodyLine(int x, int y, bool shaded, const QList<int>& colWidths,
                        const QStringList& cells, PrintCanvas& canvas, int totalWidth,
                        int rowHeight) override;
    void renderHeaderLine(int x, int y, const QList<int>& colWidths, const QStringList& cells,
                          PrintCanvas& canvas, int totalWidth, int rowHeight) override;
    QList<int> getPreferredColWidths(int rowHeight, PrintCanvas& canvas, bool bold,
                                     const QStringList& cells) override;

private:
    void setRowFont(PrintCanvas& canvas, int rowHeight, bool bold);
    void writeCells(int x, int y, const QList<int>& colWidths, const QStringList& cells,
                    PrintCanvas& canvas, int rowHeight);
};

}  // namespace plj::client
