/*
 * Holds a list of items and, on each page request from the base class, turns the next run of items
 * into a TItemsTablePage. Each page gets the mapper's headers and rows and shares the renderer and
 * context data. Items pass through addItemHook on the way in. Sorting is stable, so equal items
 * keep their order of addition. Items are read only when a page is cut, so adding or sorting after
 * splitting has started affects only the pages not yet made.
 */
#pragma once

#include <QList>
#include <algorithm>
#include <functional>
#include <memory>

#include "client/printing/ILineRenderer.h"
#include "client/printing/TGenericListTableContent.h"
#include "client/printing/TItemsTablePage.h"
#include "client/printing/TObjectColMapper.h"

namespace plj::client {

// A table over a list of items: the column mapper gives each item's cells, the line renderer
// draws the rows.
template <class Item>
class TItemListPrintTable : public TGenericListTableContent {
public:
    TItemListPrintTable(int rowHeight, std::shared_ptr<TObjectColMapper<Item>> mapper,
                        std::shared_ptr<ILineRenderer> renderer)
        : TGenericListTableContent(rowHeight),
          mapper_(std::move(mapper)),
          renderer_(std::move(renderer)) {}

    void addItem(const Item& item) { items_.append(addItemHook(item)); }
    void sort(const std::function<bool(const Item&, const Item&)>& less) {
        std::stable_sort(items_.begin(), items_.end(), less);
    }
    const Item* getItem(int index) const {
        // Null for any index outside 0 to count - 1.
        return index >= 0 && index < items_.size() ? &items_[index] : nullptr;
    }
    int getItemCount() const { return int(items_.size()); }
    const std::shared_ptr<ILineRenderer>& renderer() const { return renderer_; }

protected:
    // What the table keeps of an added item.
    virtual Item addItemHook(const Item& item) { return item; }
    int itemCount() const override { return getItemCount(); }
    // Rows are turned into text at cut time. first is the table-wide index that the page keeps,
    // and the list header encodes it in its barcode. first + count must not exceed the item count,
    // which rowsForNextPage keeps.
    std::shared_ptr<IPLPrintObject> makePage(int first, int count) override {
        QList<QStringList> rows;
        for (int i = first; i < first + count; ++i)
            rows.append(mapper_->getRow(items_[i]));
        return std::make_shared<TItemsTablePage>(rowHeight_, mapper_->getHeaders(), std::move(rows),
                                                 first, renderer_, context_);
    }

private:
    QList<Item> items_;
    std::shared_ptr<TObjectColMapper<Item>> mapper_;
    std::shared_ptr<ILineRenderer> renderer_;
};

}  // namespace plj::client
