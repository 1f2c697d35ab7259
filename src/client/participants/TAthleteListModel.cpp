/*
 * Serves a flat table over a vector of prepared rows that is swapped out wholesale by a model
 * reset. Cells show each row's precomputed texts under localisable column captions. Selected rows
 * can be dragged as an encoded list of athlete ids. Lookups by id or barcode scan the rows and
 * return the first match or -1.
 */
#include "client/participants/TAthleteListModel.h"

#include "client/participants/AthleteDragData.h"
#include "client/participants/AthleteListTexts.h"
#include "client/shell/Language.h"

#include <QMimeData>
#include <QSet>

namespace plj::client {

TAthleteListModel::TAthleteListModel(QObject* parent)
    : QAbstractTableModel(parent), captions_(AthleteListTexts::columnCaptions()) {}

// Captions are replaced in place, so views are told that headers 0 to size-1 changed.
void TAthleteListModel::localiseCaptions() {
    for (QString& caption : captions_) {
        caption = replaceLanguageString(caption);
    }
    emit headerDataChanged(Qt::Horizontal, 0, int(captions_.size()) - 1);
}

// A full reset, so views lose their selection and current index along with the old rows.
void TAthleteListModel::replaceRows(std::vector<TAthleteListItem> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void TAthleteListModel::clearRows() {
    replaceRows({});
}

// A linear scan: it returns the first match, or -1 once a reset has dropped the athlete.
int TAthleteListModel::rowOf(int athleteId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].athleteId() == athleteId) {
            return int(i);
        }
    }
    return -1;
}

// When several rows share a barcode, the first one wins.
int TAthleteListModel::rowOfBarcode(int barcode) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].athlete().Barcode == barcode) {
            return int(i);
        }
    }
    return -1;
}

// The table is flat, so only the invalid root index has rows.
int TAthleteListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TAthleteListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AthleteListTexts::colCount;
}

QVariant TAthleteListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const QStringList& texts = rows_[std::size_t(index.row())].texts();
    // A row with fewer texts than columns leaves its trailing cells empty.
    return index.column() < texts.size() ? QVariant(texts.at(index.column())) : QVariant();
}

QVariant TAthleteListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= captions_.size()) {
        // Vertical or non-display headers get the base class's defaults.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return captions_.at(section);
}

Qt::ItemFlags TAthleteListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList TAthleteListModel::mimeTypes() const {
    return {AthleteDragData::mimeType()};
}

QMimeData* TAthleteListModel::mimeData(const QModelIndexList& indexes) const {
    // One id per row, in the order the rows come (each row brings one index per column).
    QList<int> ids;
    QSet<int> seenRows;
    // For example, two rows selected across five columns give ten indexes but two ids, in
    // first-seen order.
    for (const QModelIndex& index : indexes) {
        if (!index.isValid() || index.model() != this || seenRows.contains(index.row())) {
            continue;
        }
        seenRows.insert(index.row());
        ids.append(rows_[std::size_t(index.row())].athleteId());
    }
    if (ids.isEmpty()) {
        // Returning no data lets the view skip a drag with nothing to carry.
        return nullptr;
    }
    // The caller owns the returned object, as Qt's drag contract requires.
    auto* data = new QMimeData;
    data->setData(AthleteDragData::mimeType(), AthleteDragData::encode(ids));
    return data;
}

Qt::DropActions TAthleteListModel::supportedDragActions() const {
    // Only copying is offered, so dragging never removes athletes from this list.
    return Qt::CopyAction;
}

}  // namespace plj::client
