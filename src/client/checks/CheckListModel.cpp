/*
 * Serves a read-only table of texts to Qt views, where the captions define the columns and each
 * row is a list of cell texts. Replacing the captions or the rows notifies attached views.
 */
#include "client/checks/CheckListModel.h"

namespace plj::client {

CheckListModel::CheckListModel(QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), captions_(std::move(captions)) {}

void CheckListModel::setCaptions(QStringList captions) {
    captions_ = std::move(captions);
    // Signals a header change over every new caption.
    emit headerDataChanged(Qt::Horizontal, 0, int(captions_.size()) - 1);
}

// Replaces every row inside a model reset, so attached views reload the whole table.
void CheckListModel::setRows(QList<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int CheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CheckListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
        return {};
    const QStringList& row = rows_.at(index.row());
    // A row shorter than the captions shows empty cells in its missing columns.
    return index.column() < row.size() ? row.at(index.column()) : QString();
}

QVariant CheckListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= captions_.size())
        return {};
    return captions_.at(section);
}

}  // namespace plj::client
