#pragma once

#include "client/printing/TAlternatingLineRenderer.h"

namespace plj::client {

// The rows of a competition sheet: position, bibs, names and team in fixed columns, then the
// boxes the judges write in (drawn by the derived renderers). Several bibs, and the member
// names of a team, are written smaller over as many lines as the row holds.
class TDisciplineLineRenderer : public TAlternatingLineRenderer {
public:
    static constexpr int kPadding = 19;
    static constexpr int kPenWidth = 3;
    static constexpr int kFontHeight = 40;
    static constexpr int kPositionWidth = 80;
    static constexpr int kBibsWidth = 184;
    static constexpr int kNameWidth = 480;

    // team: the names cell holds a team's members; the team column comes before the names.
    explicit TDisciplineLineRenderer(bool team);

    void renderBodyLine(int x, int y, bool shaded, const QList<int>& colWidths,
                        const QStringList& cells, PrintCanvas& canvas, int totalWidth,
                        int rowHeight) override;
    void renderHeaderLine(int x, int y, const QList<int>& colWidths, const QStringList& cells,
                          PrintCanvas& canvas, int totalWidth, int rowHeight) override;
    QList<int> getPreferredColWidths(int rowHeight, PrintCanvas& canvas, bool bold,
                                     const QStringList& cells) override;

    // The text shortened by four characters at a time, "..." appended, until it fits into
    // width - 19; empty when not even "..." fits.
    static QString fitCell(const PrintCanvas& canvas, const QString& text, int width);
    // The items written as lines of at most width (each line plus 30), at most maxLines; the
    // last line ends with ",..." when items are left over.
    static QStringList compressedLines(const PrintCanvas& canvas, const QStringList& items,
                                       int width, int maxLines);

protected:
    int namesColumn() const { return team_ ? 3 : 2; }
    virtual QList<int> extraColumnWidths() const = 0;
    // The judges' part of a row (y its top).
    virtual void renderExtraBody(int x, int y, const QList<int>& colWidths, PrintCanvas& canvas,
                                 int rowHeight) = 0;
    virtual void renderExtraHeader(int x, int y, const QList<int>& colWidths,
                                   const QStringList& cells, PrintCanvas& canvas,
                                   int rowHeight) = 0;
    void setFont(PrintCanvas& canvas, int height, bool bold) const;
    // Writes a text centred vertically in the row.
    void writeCell(PrintCanvas& canvas, int x, int y, int width, int rowHeight,
                   const QString& text) const;
    void writeCompressed(PrintCanvas& canvas, int x, int y, int width, int rowHeight,
                         const QStringList& items) const;
    void verticalLine(PrintCanvas& canvas, int x, int y, int rowHeight, int penWidth) const;

    bool team_;
};

}  // namespace plj::client
