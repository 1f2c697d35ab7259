/*
 * A tree view that creates and shows its own ParticipantTreeModel, set up for multi-selection,
 * drag and drop with move as the default action, no in-place editing, and a custom context menu.
 * Whether a drag is accepted and what a drop means are left to the acceptsDrop and dropped
 * callbacks set by the owner; if acceptsDrop is unset, every drag is refused.
 */
#include "client/lists/TParticipantTreeView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>

#include "client/lists/ParticipantTreeModel.h"

namespace plj::client {

TParticipantTreeView::TParticipantTreeView(QWidget* parent)
    : QTreeView(parent), model_(new ParticipantTreeModel(this)) {
    setModel(model_);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    // Drops reach the view through its viewport.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// Sorts by parent row, then row, so entries of earlier heats come first. Example: heat row 0 /
// entry 5 sorts before heat row 1 / entry 0. Top-level nodes have parent row -1 and so come first.
QModelIndexList TParticipantTreeView::selectedNodes() const {
    QModelIndexList out = selectionModel()->selectedIndexes();
    std::sort(out.begin(), out.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return std::make_pair(a.parent().row(), a.row()) <
               std::make_pair(b.parent().row(), b.row());
    });
    return out;
}

void TParticipantTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop && acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TParticipantTreeView::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsDrop && acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
    // The base call updates autoscroll and the drop indicator and can change the event's
    // acceptance, so the callback's decision is applied again after it.
    QTreeView::dragMoveEvent(event);
    if (acceptsDrop && acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
}

// The base dropEvent is never called, so the model does not apply drops itself; the dropped
// callback does all of it.
void TParticipantTreeView::dropEvent(QDropEvent* event) {
    if (!acceptsDrop || !acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    const QModelIndex target = indexAt(event->position().toPoint());
    event->acceptProposedAction();
    if (dropped)
        dropped(event->mimeData(), target);
}

}  // namespace plj::client
