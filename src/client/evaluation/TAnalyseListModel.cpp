/*
 * A flat table model whose columns are the captions and whose rows hold display cells. replace
 * swaps captions and rows inside one reset, so views never see a mix of old and new.
 */
#include "client/evaluation/TAnalyseListModel.h"

namespace plj::client {

void TAnalyseListModel::replace(QStringList captions, std::vector<AnalyseRow> rows) {
    beginResetModel();
    captions_ = std::move(captions);
    rows_ = std::move(rows);
    endResetModel();
}

void TAnalyseListModel::clear() {
    replace({}, {});
}

const AnalyseRow* TAnalyseListModel::rowAt(int row) const {
    // An out-of-range row gives null instead of failing.
    return row >= 0 && row < int(rows_.size()) ? &rows_[std::size_t(row)] : nullptr;
}

int TAnalyseListModel::rowCount(const QModelIndex& parent) const {
    // Any valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TAnalyseListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant TAnalyseListModel::data(const QModelIndex& index, int role) const {
    const AnalyseRow* row = rowAt(index.row());
    // Cells beyond a short row's end, and every role but display, come back empty.
    if (row == nullptr || role != Qt::DisplayRole || index.column() >= row->cells.size())
        return {};
    return row->cells[index.column()];
}

QVariant TAnalyseListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= captions_.size()) {
        return {};
    }
    return captions_[section];
}

}  // namespace plj::client
