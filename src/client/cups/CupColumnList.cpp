/*
 * A list widget whose drops only report the dragged row and the row under the cursor.
 */
#include "client/cups/CupColumnList.h"

#include <QDropEvent>

namespace plj::client {

CupColumnList::CupColumnList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

void CupColumnList::dropEvent(QDropEvent* event) {
    QListWidgetItem* target = itemAt(event->position().toPoint());
    QListWidgetItem* dragged = currentItem();
    // The base handler never runs and the drop is ignored, so no row moves here.
    event->ignore();
    if (target != nullptr && dragged != nullptr && target != dragged && droppedOn)
        droppedOn(dragged, target);
}

}  // namespace plj::client
