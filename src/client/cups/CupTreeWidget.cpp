/*
 * A drop-only tree that leaves every drop decision to acceptsDrop and the drop itself to dropped.
 * Both receive the mime data and the item under the mouse, which is null over empty space. drop
 * runs the same pair without an event.
 */
#include "client/cups/CupTreeWidget.h"

#include <QDropEvent>

namespace plj::client {

CupTreeWidget::CupTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void CupTreeWidget::drop(const QMimeData* data, QTreeWidgetItem* target) {
    if (acceptsDrop && dropped && acceptsDrop(data, target))
        dropped(data, target);
}

void CupTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Every drag is let in; the callbacks judge each move.
    event->acceptProposedAction();
}

void CupTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // Without acceptsDrop, every move is refused.
    if (acceptsDrop && acceptsDrop(event->mimeData(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CupTreeWidget::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (acceptsDrop && acceptsDrop(event->mimeData(), target)) {
        event->acceptProposedAction();
        if (dropped)
            dropped(event->mimeData(), target);
    } else {
        event->ignore();
    }
}

}  // namespace plj::client
