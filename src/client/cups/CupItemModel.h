#pragma once

#include <QStandardItemModel>

namespace plj::client {

// The rows of a cup item list: cup items at the top level, each with its event entries as
// child rows. Sorting orders the cup items by the column (CupCompare::lessThan); the event
// entries stay under their cup item in their own order.
class CupItemModel : public QStandardItemModel {
    Q_OBJECT
public:
    // Data of a row's first cell: the cup item's or entry's id, whether it is a cup item, and
    // the number of its entries.
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int IsItemRole = Qt::UserRole + 1;
    static constexpr int CountRole = Qt::UserRole + 2;

    using QStandardItemModel::QStandardItemModel;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // Sorting takes the rows out and puts them back, so a view loses what it had expanded and
    // selected; these let it keep both (CupItemView).
    void sortStarting();
    void sortDone();
};

}  // namespace plj::client
