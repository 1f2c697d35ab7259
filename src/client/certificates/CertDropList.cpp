/*
 * Accepts drags only from tree widgets, which includes this list's own rows. A drop is not
 * performed by Qt: it only reports the source list and the target row to onDrop.
 */
#include "client/certificates/CertDropList.h"

#include <QDropEvent>

namespace plj::client {

CertDropList::CertDropList(QWidget* parent) : QTreeWidget(parent) {
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

void CertDropList::dragEnterEvent(QDragEnterEvent* event) {
    if (qobject_cast<QTreeWidget*>(event->source()) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CertDropList::dragMoveEvent(QDragMoveEvent* event) {
    if (qobject_cast<QTreeWidget*>(event->source()) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CertDropList::dropEvent(QDropEvent* event) {
    auto* source = qobject_cast<QTreeWidget*>(event->source());
    if (source == nullptr) {
        event->ignore();
        return;
    }
    // The window rebuilds the rows itself; the view must not move or copy anything.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // Maps the row under the drop point to its top-level index. A drop below the last row hits no
    // item and gives -1, which onDrop reads as the end.
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    if (onDrop)
        onDrop(source, under != nullptr ? indexOfTopLevelItem(under) : -1);
}

}  // namespace plj::client
