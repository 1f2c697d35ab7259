#include "client/cups/CupItemModel.h"

#include <algorithm>

#include "client/cups/CupCompare.h"

namespace plj::client {

void CupItemModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount())
        return;
    // Whole rows are taken out and put back in order: a cup item's entries are its children
    // and move with it, untouched.
    emit sortStarting();
    QList<QList<QStandardItem*>> rows;
    while (rowCount() > 0)
        rows << takeRow(0);
    const auto text = [column](const QList<QStandardItem*>& row) {
        return column < row.size() && row[column] != nullptr ? row[column]->text() : QString();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return order == Qt::AscendingOrder ? CupCompare::lessThan(text(a), text(b))
                                           : CupCompare::lessThan(text(b), text(a));
    });
    for (const QList<QStandardItem*>& row : rows)
        appendRow(row);
    emit sortDone();
}

}  // namespace plj::client
