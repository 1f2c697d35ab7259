#include "client/cups/CupItemView.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace plj::client {

CupItemView::CupItemView(QWidget* parent) : QTreeView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CupItemView::startDrag(Qt::DropActions) {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The rows travel as the source view's selection; the format only marks the drag as ours.
    data->setData(QLatin1String(kMimeType), QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

bool CupItemView::takes(QDropEvent* event, QModelIndex& target) const {
    const QMimeData* data = event->mimeData();
    if (data == nullptr || !data->hasFormat(QLatin1String(kMimeType)) || !acceptsDrop)
        return false;
    auto* source = qobject_cast<CupItemView*>(event->source());
    target = indexAt(event->position().toPoint());
    return source != nullptr && acceptsDrop(source, target);
}

void CupItemView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QLatin1String(kMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CupItemView::dragMoveEvent(QDragMoveEvent* event) {
    QModelIndex target;
    if (takes(event, target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CupItemView::dropEvent(QDropEvent* event) {
    QModelIndex target;
    if (!takes(event, target)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (dropped)
        dropped(qobject_cast<CupItemView*>(event->source()), target);
}

}  // namespace plj::client
