/*
 * Presents a DataViewTable as a flat, read-only Qt table model. Replacing the table resets the
 * model, while sorting only emits layout changes, because the row and column counts stay the same.
 */
#include "client/certificates/DataViewModel.h"

namespace plj::client {

DataViewModel::DataViewModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataViewModel::replace(DataViewTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

void DataViewModel::clear() {
    replace(DataViewTable());
}

void DataViewModel::sortRows(const std::vector<int>& primary, const std::vector<int>& fallback,
                             bool descending) {
    emit layoutAboutToBeChanged();
    table_.sort(primary, fallback, descending);
    emit layoutChanged();
}

int DataViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.rows().size());
}

int DataViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant DataViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
        return {};
    // QStringList::value gives an empty string for a column past the row's cells, so short rows
    // show blanks.
    return table_.rows()[std::size_t(index.row())].cells.value(index.column());
}

QVariant DataViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section past the captions gets an empty header.
    return table_.captions().value(section);
}

}  // namespace plj::client
