/*
 * Shows cup items in a tree view, keeps their expanded, selected and current rows across a
 * CupItemModel sort, and runs drag and drop between these views. setModel connects the model's
 * sortStarting and sortDone signals to rememberRows and restoreRows. Between the two, the view
 * holds QStandardItem pointers, because the sort takes the rows out and appends the same items
 * back. A drag carries only an empty marker under kMimeType. The window's acceptsDrop and dropped
 * callbacks read the rows from the source view's selection, decide whether to take the drop and
 * carry it out.
 */
#include "client/cups/CupItemView.h"

#include <QDrag>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>

#include "client/cups/CupItemModel.h"

namespace plj::client {

CupItemView::CupItemView(QWidget* parent) : QTreeView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CupItemView::setModel(QAbstractItemModel* model) {
    // Only a CupItemModel was ever connected, so only its signals need cutting; otherwise a later
    // sort of the old model would still call into this view.
    if (auto* old = qobject_cast<CupItemModel*>(this->model()))
        disconnect(old, nullptr, this, nullptr);
    QTreeView::setModel(model);
    if (auto* cups = qobject_cast<CupItemModel*>(model)) {
        connect(cups, &CupItemModel::sortStarting, this, &CupItemView::rememberRows);
        connect(cups, &CupItemModel::sortDone, this, &CupItemView::restoreRows);
    }
}

void CupItemView::rememberRows() {
    auto* cups = qobject_cast<CupItemModel*>(model());
    expanded_.clear();
    selected_.clear();
    // Items are kept instead of indexes: takeRow empties the model and turns every index stale,
    // while the items survive and get fresh indexes when appended back.
    current_ = cups->itemFromIndex(currentIndex());
    // Only top-level rows are checked, since the child entries move with their parent and are
    // never taken out on their own.
    for (int row = 0; row < cups->rowCount(); ++row) {
        const QModelIndex index = cups->index(row, 0);
        if (isExpanded(index))
            expanded_ << cups->itemFromIndex(index);
    }
    for (const QModelIndex& index : selectionModel()->selectedRows())
        selected_ << cups->itemFromIndex(index);
}

void CupItemView::restoreRows() {
    auto* cups = qobject_cast<CupItemModel*>(model());
    for (QStandardItem* item : std::as_const(expanded_))
        expand(cups->indexFromItem(item));
    // NoUpdate moves the current row without changing the selection, which is then rebuilt from
    // selected_.
    if (current_ != nullptr)
        selectionModel()->setCurrentIndex(cups->indexFromItem(current_),
                                          QItemSelectionModel::NoUpdate);
    for (QStandardItem* item : std::as_const(selected_))
        selectionModel()->select(cups->indexFromItem(item),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The pointers are dropped after use so none is held until the next sort.
    expanded_.clear();
    selected_.clear();
    current_ = nullptr;
}

void CupItemView::startDrag(Qt::DropActions) {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The rows travel as the source view's selection; the format only marks the drag as ours.
    data->setData(QLatin1String(kMimeType), QByteArray());
    drag->setMimeData(data);
    // The drop side carries out the move through the dropped callback, so nothing is removed here
    // once exec returns.
    drag->exec(Qt::MoveAction);
}

bool CupItemView::takes(QDropEvent* event, QModelIndex& target) const {
    const QMimeData* data = event->mimeData();
    // A view whose window set no acceptsDrop turns every drag away.
    if (data == nullptr || !data->hasFormat(QLatin1String(kMimeType)) || !acceptsDrop)
        return false;
    auto* source = qobject_cast<CupItemView*>(event->source());
    // Over empty space the index is invalid; acceptsDrop gets that invalid target and decides.
    target = indexAt(event->position().toPoint());
    return source != nullptr && acceptsDrop(source, target);
}

void CupItemView::dragEnterEvent(QDragEnterEvent* event) {
    // Entering checks only the format, because whether the spot under the mouse is taken changes
    // on every move and is decided in dragMoveEvent.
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
    // The drop is accepted even when no dropped callback is set; nothing moves then.
    if (dropped)
        dropped(qobject_cast<CupItemView*>(event->source()), target);
}

}  // namespace plj::client
