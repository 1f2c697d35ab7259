/*
 * Orders a list's rows with a compare routine and breaks ties by each row's list position taken
 * just before the sort. sortBy records the current proxy order in previousPosition_ and then
 * sorts; lessThan asks compare_ first and the recorded positions second. Source signals that add,
 * remove, move, reset or re-lay out rows clear that record, so renumbered source rows are never
 * tied by old positions. mimeData puts the dragged indexes into row order before handing them on.
 */
#include "client/shell/ListViewSortModel.h"

#include <algorithm>

namespace plj::client {

ListViewSortModel::ListViewSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // Dynamic sorting re-sorts as the source changes, which is how rows that arrive later come in
    // already sorted.
    setDynamicSortFilter(true);
}

void ListViewSortModel::setCompare(ListViewCompare compare) {
    compare_ = std::move(compare);
}

void ListViewSortModel::setSourceModel(QAbstractItemModel* sourceModel) {
    // Watches on the previous source are dropped first, so its signals can no longer clear the
    // record kept for the new one.
    for (const QMetaObject::Connection& watch : std::as_const(sourceWatches_)) {
        disconnect(watch);
    }
    sourceWatches_.clear();
    previousPosition_.clear();
    QSortFilterProxyModel::setSourceModel(sourceModel);
    if (sourceModel == nullptr) {
        return;
    }
    // Any row change renumbers source rows, and the record is indexed by source row, so it would
    // pair the wrong rows; it is cleared instead and ties then fall through to false in lessThan.
    const auto forget = [this] { previousPosition_.clear(); };
    sourceWatches_ << connect(sourceModel, &QAbstractItemModel::modelAboutToBeReset, this, forget)
                   << connect(sourceModel, &QAbstractItemModel::rowsAboutToBeInserted, this, forget)
                   << connect(sourceModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget)
                   << connect(sourceModel, &QAbstractItemModel::rowsAboutToBeMoved, this, forget)
                   << connect(sourceModel, &QAbstractItemModel::layoutAboutToBeChanged, this,
                              forget);
}

void ListViewSortModel::sortBy(int column) {
    // Ties keep the order the list shows now.
    previousPosition_.assign(std::size_t(sourceModel() != nullptr ? sourceModel()->rowCount() : 0),
                             0);
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex source = mapToSource(index(row, 0));
        if (source.isValid() && std::size_t(source.row()) < previousPosition_.size()) {
            previousPosition_[std::size_t(source.row())] = row;
        }
    }
    // Example: already sorted by column 2 ascending, sortBy(2) takes the invalidate branch, while
    // sortBy(3) calls sort.
    if (sortColumn() != column || sortOrder() != Qt::AscendingOrder) {
        sort(column, Qt::AscendingOrder);
    } else {
        // sort() skips a column it is sorted by already.
        invalidate();
    }
}

QMimeData* ListViewSortModel::mimeData(const QModelIndexList& indexes) const {
    QModelIndexList ordered = indexes;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QModelIndex& a, const QModelIndex& b) {
                         return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
                     });
    return QSortFilterProxyModel::mimeData(ordered);
}

bool ListViewSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Without a routine the base lessThan is asked both ways to build -1, 0 or 1.
    const int order = compare_ ? compare_(left, right)
                               : (QSortFilterProxyModel::lessThan(left, right)   ? -1
                                  : QSortFilterProxyModel::lessThan(right, left) ? 1
                                                                                 : 0);
    if (order != 0) {
        return order < 0;
    }
    const auto a = std::size_t(left.row());
    const auto b = std::size_t(right.row());
    if (a < previousPosition_.size() && b < previousPosition_.size()) {
        return previousPosition_[a] < previousPosition_[b];
    }
    // With no record for either row, neither is less than the other, so they count as equal.
    return false;
}

}  // namespace plj::client
