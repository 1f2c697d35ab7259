#pragma once

#include <QList>
#include <memory>

#include "client/printing/IPLPrintObject.h"
#include "client/printing/TDisciplinePrintContext.h"
#include "client/printing/TPrintTable.h"

namespace plj::client {

// One lap count sheet: up to two participants side by side, each with the lane, team, names
// and bibs, a table of laps with their points and a time column per run, and the boxes for
// the points of the last lap and the total.
class LapCountSheetPage final : public IPLPrintObject {
public:
    struct Layout {
        int rowHeight = 80;
        int pointsPerLap = 8;
        bool team = false;
        QStringList attemptHeaders;  // "1. Lauf", ...
    };

    static constexpr int kValueOffset = 250;
    static constexpr int kMinTimeWidth = 280;

    LapCountSheetPage(const Layout& layout, QList<TPrintRow> rows, int height,
                      std::shared_ptr<TDisciplinePrintContext> context);

    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    int getHeight() override { return height_; }
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;
    TPrintContextDataObject* printContext() const override { return context_.get(); }

    // Laps that fit into a content of this height.
    static int lapCount(int contentHeight, int rowHeight);

private:
    void renderParticipant(int x, int y, int width, const TPrintRow& row, PrintCanvas& canvas);
    void renderValue(int x, int y, int width, const QString& value, PrintCanvas& canvas);
    void setFont(PrintCanvas& canvas, int height, bool bold);

    TPrintManager* manager_ = nullptr;
    Layout layout_;
    QList<TPrintRow> rows_;
    int height_;
    std::shared_ptr<TDisciplinePrintContext> context_;
};

}  // namespace plj::client
