#pragma once

#include "client/shell/ListViewTools.h"

#include <QSortFilterProxyModel>

#include <vector>

namespace plj::client {

// Sits between a list view and the window's item model and orders the rows with the list's
// compare routine (ListViewTools: initListView sets it, SortListView re-sorts). The order
// follows the routine alone: the routine applies the direction itself, so the model always
// sorts "ascending". Rows the routine finds equal keep the order they had before the sort,
// as in a tree widget (a click on "Mannschaft" after one on "Nachname" lists each team by
// name); rows that arrive later (a reload resets the item model) come sorted at once, equal
// ones in the item model's order. The selection and the current row stay on their entries.
class ListViewSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ListViewSortModel(QObject* parent = nullptr);

    void setCompare(ListViewCompare compare);
    // Puts the rows in the routine's order for column, also when it already is the sort
    // column (the direction or the routine may have changed).
    void sortBy(int column);

    // What a drag carries: the rows in list order, whatever order they were selected in.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    void setSourceModel(QAbstractItemModel* sourceModel) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    ListViewCompare compare_;
    // Each item model row's position in the list before the last sort; empty once rows came
    // or went.
    std::vector<int> previousPosition_;
    QList<QMetaObject::Connection> sourceWatches_;
};

}  // namespace plj::client
