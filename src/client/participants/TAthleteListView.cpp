#include "client/participants/TAthleteListView.h"

#include "client/participants/AthleteDragData.h"
#include "client/participants/TAthleteListItem.h"
#include "client/shell/ListViewTools.h"

#include <QMimeData>
#include <QSignalBlocker>

namespace plj::client {

TAthleteListView::TAthleteListView(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

void TAthleteListView::replaceRows(const plj::ws::getAthletesResponse& athletes) {
    const QSignalBlocker block(this);
    clear();
    for (const plj::ws::AthleteType& athlete : athletes)
        new TAthleteListItem(this, athlete);
    SortListView(this, getSortCol(this), false);
}

void TAthleteListView::clearRows() {
    const QSignalBlocker block(this);
    clear();
}

QList<TAthleteListItem*> TAthleteListView::rows() const {
    QList<TAthleteListItem*> result;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (auto* row = dynamic_cast<TAthleteListItem*>(topLevelItem(i)))
            result.append(row);
    }
    return result;
}

TAthleteListItem* TAthleteListView::rowOf(int athleteId) const {
    for (TAthleteListItem* row : rows()) {
        if (row->athleteId() == athleteId)
            return row;
    }
    return nullptr;
}

TAthleteListItem* TAthleteListView::rowOfBarcode(int barcode) const {
    for (TAthleteListItem* row : rows()) {
        if (row->athlete().Barcode == barcode)
            return row;
    }
    return nullptr;
}

QList<TAthleteListItem*> TAthleteListView::selectedRows() const {
    QList<TAthleteListItem*> result;
    for (TAthleteListItem* row : rows()) {
        if (row->isSelected())
            result.append(row);
    }
    return result;
}

QList<int> TAthleteListView::selectedIds() const {
    QList<int> ids;
    for (TAthleteListItem* row : selectedRows())
        ids.append(row->athleteId());
    return ids;
}

std::vector<plj::ws::AthleteType> TAthleteListView::athletes() const {
    std::vector<plj::ws::AthleteType> result;
    for (TAthleteListItem* row : rows())
        result.push_back(row->athlete());
    return result;
}

QStringList TAthleteListView::mimeTypes() const {
    return {AthleteDragData::mimeType()};
}

QMimeData* TAthleteListView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    return dragData(items);
}

QMimeData* TAthleteListView::dragData(const QList<QTreeWidgetItem*>& items) const {
    // The dragged rows in list order, whatever order they were selected in.
    QList<int> ids;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (items.contains(item)) {
            if (auto* row = dynamic_cast<TAthleteListItem*>(item))
                ids.append(row->athleteId());
        }
    }
    if (ids.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(AthleteDragData::mimeType(), AthleteDragData::encode(ids));
    return data;
}

}  // namespace plj::client
