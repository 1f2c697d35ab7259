/*
 * Wraps the athlete rows in a sort model and shows them in a tree view. Lookups by id or barcode
 * go to the source model, and anything returned in view terms is mapped through the sort model.
 * Row lists, id lists and athlete copies are built in the sort model's row order, so they follow
 * what the user sees. Drags pass the view's indexes straight to the sort model's mimeData.
 */
#include "client/participants/TAthleteListView.h"

#include "client/participants/TAthleteListModel.h"
#include "client/shell/ListViewSortModel.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

namespace plj::client {

TAthleteListView::TAthleteListView(QWidget* parent)
    : QTreeView(parent),
      model_(new TAthleteListModel(this)),
      sortModel_(new ListViewSortModel(this)) {
    sortModel_->setSourceModel(model_);
    setModel(sortModel_);
    setUniformRowHeights(true);  // thousands of rows: one height for all
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

void TAthleteListView::replaceRows(std::vector<TAthleteListItem> rows) {
    // The blocker mutes the selection model while the rows are replaced, so no selection-change
    // signals go out for rows that vanish with the reset. It is released when the method returns.
    const QSignalBlocker block(selectionModel());
    model_->replaceRows(std::move(rows));
}

void TAthleteListView::clearRows() {
    const QSignalBlocker block(selectionModel());
    model_->clearRows();
}

void TAthleteListView::showEvent(QShowEvent* event) {
    if (!localised_) {
        localised_ = true;
        model_->localiseCaptions();
    }
    QTreeView::showEvent(event);
}

int TAthleteListView::rowCount() const {
    return sortModel_->rowCount();
}

const TAthleteListItem* TAthleteListView::rowOf(int athleteId) const {
    const int row = model_->rowOf(athleteId);
    // The pointer points into the model's row vector, so it is valid only until the next
    // replaceRows or clearRows.
    return row < 0 ? nullptr : &model_->row(row);
}

const TAthleteListItem* TAthleteListView::rowOfBarcode(int barcode) const {
    const int row = model_->rowOfBarcode(barcode);
    return row < 0 ? nullptr : &model_->row(row);
}

QModelIndex TAthleteListView::indexOf(int athleteId) const {
    const int row = model_->rowOf(athleteId);
    // The id lookup works on source rows, so the source index of the first column is mapped to the
    // place where the sort model shows it.
    return row < 0 ? QModelIndex() : sortModel_->mapFromSource(model_->index(row, 0));
}

const TAthleteListItem* TAthleteListView::rowAt(const QModelIndex& index) const {
    const QModelIndex source = sortModel_->mapToSource(index);
    return source.isValid() ? &model_->row(source.row()) : nullptr;
}

QList<const TAthleteListItem*> TAthleteListView::rows() const {
    QList<const TAthleteListItem*> result;
    result.reserve(rowCount());
    // This walks view rows 0 to rowCount-1 and maps each one back, so the list is in display
    // order, not load order.
    for (int row = 0; row < rowCount(); ++row) {
        result.append(rowAt(sortModel_->index(row, 0)));
    }
    return result;
}

QList<const TAthleteListItem*> TAthleteListView::selectedRows() const {
    QModelIndexList selected = selectionModel()->selectedRows();
    // selectedRows gives the indexes in the order they were selected. Sorting them by view row
    // makes the result follow list order: rows 5 and then 2 selected give 2, 5.
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<const TAthleteListItem*> result;
    result.reserve(selected.size());
    for (const QModelIndex& index : std::as_const(selected)) {
        result.append(rowAt(index));
    }
    return result;
}

QList<int> TAthleteListView::selectedIds() const {
    QList<int> ids;
    for (const TAthleteListItem* row : selectedRows()) {
        ids.append(row->athleteId());
    }
    return ids;
}

std::vector<plj::ws::AthleteType> TAthleteListView::athletes() const {
    std::vector<plj::ws::AthleteType> result;
    result.reserve(std::size_t(rowCount()));
    for (const TAthleteListItem* row : rows()) {
        result.push_back(row->athlete());
    }
    return result;
}

QMimeData* TAthleteListView::dragData(const QModelIndexList& indexes) const {
    return sortModel_->mimeData(indexes);
}

}  // namespace plj::client
