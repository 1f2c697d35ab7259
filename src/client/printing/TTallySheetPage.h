#pragma once

#include <QString>
#include <memory>

#include "client/printing/IPLPrintObject.h"
#include "client/printing/TDisciplinePrintContext.h"
#include "client/printing/TPrintTable.h"

namespace plj::client {

// One zone tally sheet ("Zonenstrichliste"): one participant's attempt with the attempt,
// team and name lines and a table of zones with a column for the tally marks and a box for
// the count. The page header prints the "T" barcode of this participant and attempt.
class TTallySheetPage : public IPLPrintObject {
public:
    static constexpr int kZones = 15;
    static constexpr int kRowHeight = 120;
    static constexpr int kValueOffset = 250;
    static inline const QString kModelError = QStringLiteral("Interner Fehler im Druckdatenmodell");

    TTallySheetPage(int rowHeight, int attempt, int zones, int rowIndex,
                    std::shared_ptr<const TPrintTable> table,
                    std::shared_ptr<TDisciplinePrintContext> context);

    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    int getHeight() override;
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;
    TPrintContextDataObject* printContext() const override { return context_.get(); }

    int attempt() const { return attempt_; }
    int rowIndex() const { return rowIndex_; }

    // Room above the zone table for the three header lines, and below it.
    static int headerSpace(int rowHeight) { return (rowHeight / 3 + 20) * 4; }
    static int footerSpace(int rowHeight) { return rowHeight * 2; }

protected:
    void setFont(PrintCanvas& canvas, int height, bool bold, bool italic = false) const;
    // Pen and font every sheet starts with.
    void beginPage(PrintCanvas& canvas) const;
    // The three lines above the table, the values after the labels.
    void renderHeaderLines(int x, int y, const QString& attempt, const QString& team,
                           const QString& names, PrintCanvas& canvas, int pageWidth) const;
    // A label and its value; a value too wide for the line is broken at its commas in a
    // smaller font over at most one row height.
    void renderHeaderLine(int x, int y, const QString& label, const QString& value,
                          PrintCanvas& canvas, int pageWidth) const;
    // The caption row of the zone table; returns the top of the first zone row.
    int renderTableHeader(int x, int y, PrintCanvas& canvas) const;
    // Zone row (from 1) with its top at top.
    void renderZoneRow(int x, int top, int zone, PrintCanvas& canvas) const;
    // Text with its right end at right.
    static void drawRightAligned(PrintCanvas& canvas, int right, int y, const QString& text);

    int rowHeight_;
    int attempt_;
    int zones_;
    int rowIndex_;
    std::shared_ptr<const TPrintTable> table_;
    std::shared_ptr<TDisciplinePrintContext> context_;
    TPrintManager* manager_ = nullptr;
};

}  // namespace plj::client
