#pragma once

#include <QStandardItemModel>

namespace plj::client {

// The rows of a cup item list: cup items at the top level, each with its event entries as
// child rows. Sorting orders the cup items by the column (CupCompare::lessThan); the event
// entries stay under their cup item in their own order.
class CupItemModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
};

}  // namespace plj::client
