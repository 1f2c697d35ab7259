/*
 * Implements the list shared by the team, club and squad windows. Each row's id is stored in
 * column 0 under Qt::UserRole, and every lookup scans the top-level items. Drag and drop are left
 * to the owner's dragData, acceptsDrop and dropped callbacks: without dragData a drag carries
 * nothing, and without acceptsDrop no drop is taken. A drop is checked while hovering and again on
 * release, and then delivered later from the event loop.
 */
#include "client/teams/TTeamsTreeWidget.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <memory>

#include "client/participants/AthleteDragData.h"
#include "client/teams/TeamDragData.h"

namespace plj::client {

TTeamsTreeWidget::TTeamsTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

QList<int> TTeamsTreeWidget::selectedIds() const {
    QList<int> ids;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            ids.append(idOf(topLevelItem(i)));
    }
    return ids;
}

QTreeWidgetItem* TTeamsTreeWidget::itemOf(int id) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (idOf(topLevelItem(i)) == id)
            return topLevelItem(i);
    }
    return nullptr;
}

int TTeamsTreeWidget::idOf(const QTreeWidgetItem* item) {
    // A null item gives 0, the same value chosenId() uses for no row.
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}

int TTeamsTreeWidget::chosenId() const {
    const QTreeWidgetItem* item = currentItem();
    // The current item can be unselected, for example after a ctrl-click deselects it; that also
    // counts as no choice.
    return item != nullptr && item->isSelected() ? idOf(item) : 0;
}

bool TTeamsTreeWidget::keepsShown(int chosen, int shownId) const {
    // For example, chosen 0 with two rows selected keeps the shown team, while chosen 0 with
    // nothing selected keeps it only when shownId is 0 as well.
    return chosen == shownId || (chosen == 0 && !selectedItems().isEmpty());
}

void TTeamsTreeWidget::reselect(int id, bool makeCurrent) {
    // Blocks this widget's signals until the end of scope, so the owner's selection handlers do
    // not run again for this change.
    QSignalBlocker block(this);
    clearSelection();
    // When the id no longer has a row, the selection stays empty.
    if (QTreeWidgetItem* back = itemOf(id)) {
        if (makeCurrent)
            setCurrentItem(back);
        back->setSelected(true);
    }
}

void TTeamsTreeWidget::drop(const QMimeData* data, QTreeWidgetItem* target,
                            Qt::KeyboardModifiers modifiers) {
    // Runs only when both callbacks are set and acceptsDrop agrees, the same test that dropEvent
    // applies.
    if (acceptsDrop && dropped && acceptsDrop(data, target, modifiers))
        dropped(data, target, modifiers);
}

QMimeData* TTeamsTreeWidget::mimeData(const QList<QTreeWidgetItem*>& items) const {
    return dragData ? dragData(items) : nullptr;
}

QStringList TTeamsTreeWidget::mimeTypes() const {
    return {TeamDragData::mimeType(), AthleteDragData::mimeType()};
}

void TTeamsTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts every drag that enters; dragMoveEvent then decides, position by position, whether a
    // drop is allowed.
    event->acceptProposedAction();
}

void TTeamsTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (acceptsDrop && acceptsDrop(event->mimeData(), target, event->modifiers()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTeamsTreeWidget::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!acceptsDrop || !acceptsDrop(event->mimeData(), target, modifiers)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop may ask questions: handle it once the drag is over.
    auto copy = std::make_shared<QMimeData>();
    for (const QString& format : event->mimeData()->formats())
        copy->setData(format, event->mimeData()->data(format));
    // Keeps the target's id rather than the item pointer: the queued call looks the row up again
    // and drops nothing if that row has vanished in the meantime, while a drop below the last row
    // still arrives with no target.
    const int targetId = idOf(target);
    const bool hadTarget = target != nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, copy, targetId, hadTarget, modifiers] {
            QTreeWidgetItem* now = hadTarget ? itemOf(targetId) : nullptr;
            if (hadTarget && now == nullptr)
                return;
            drop(copy.get(), now, modifiers);
        },
        Qt::QueuedConnection);
}

}  // namespace plj::client
