#pragma once

#include <QAbstractTableModel>

#include "client/certificates/DataViewTable.h"

namespace plj::client {

// The compilation view's table as an item model: one row per athlete, read-only.
class DataViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataViewModel(QObject* parent = nullptr);

    // Takes a whole table (a new load, or the sample rows).
    void replace(DataViewTable table);
    void clear();
    // Puts the rows in order (DataViewTable::sort).
    void sortRows(const std::vector<int>& primary, const std::vector<int>& fallback,
                  bool descending);
    const DataViewTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    DataViewTable table_;
};

}  // namespace plj::client
