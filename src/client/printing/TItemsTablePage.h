#pragma once

#include <QList>
#include <QStringList>
#include <memory>

#include "client/printing/ILineRenderer.h"
#include "client/printing/IPLPrintObject.h"
#include "client/printing/TPrintContextDataObject.h"

namespace plj::client {

// One page of a table: the column header line and the page's rows, shaded alternately from
// the first body row on.
class TItemsTablePage final : public IPLPrintObject {
public:
    TItemsTablePage(int rowHeight, QStringList headers, QList<QStringList> rows, int firstIndex,
                    std::shared_ptr<ILineRenderer> renderer,
                    std::shared_ptr<TPrintContextDataObject> context);

    void setPrintcontext(TPrintManager* manager) override { manager_ = manager; }
    int getHeight() override { return int(rows_.size() + 1) * rowHeight_; }
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;

    // Index of the page's first row in the whole table, from 0.
    int firstIndex() const { return firstIndex_; }
    int rowCount() const { return int(rows_.size()); }
    const QList<QStringList>& rows() const { return rows_; }
    TPrintContextDataObject* printContext() const override { return context_.get(); }
    const QList<int>& colWidths() const { return colWidths_; }
    int totalWidth() const { return totalWidth_; }

private:
    void computeColWidths(PrintCanvas& canvas);

    TPrintManager* manager_ = nullptr;
    int rowHeight_;
    QStringList headers_;
    QList<QStringList> rows_;
    int firstIndex_;
    std::shared_ptr<ILineRenderer> renderer_;
    std::shared_ptr<TPrintContextDataObject> context_;
    QList<int> colWidths_;
    int totalWidth_ = 0;
};

}  // namespace plj::client
