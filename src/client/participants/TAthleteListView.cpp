#include "client/participants/TAthleteListView.h"

#include "client/participants/AthleteDragData.h"
#include "client/participants/TAthleteListItem.h"

#include <QMimeData>

namespace plj::client {

TAthleteListView::TAthleteListView(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

QList<int> TAthleteListView::selectedIds() const {
    QList<int> ids;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item->isSelected()) {
            if (auto* row = dynamic_cast<TAthleteListItem*>(item))
                ids.append(row->athleteId());
        }
    }
    return ids;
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
