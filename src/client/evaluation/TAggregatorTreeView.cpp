/*
 * Paints a TAggregatorTree and turns mouse input into selecting, opening and dragging its nodes.
 * The view holds the tree without owning it, and setTree sizes the widget to the tree's extent.
 * Painting draws every connecting line first and every box over them. A left press selects a node
 * and arms a drag; a move past the threshold starts a drag carrying the node's id, display name
 * and type. Releasing or double-clicking disarms the drag, and the first press after a double
 * click only selects.
 */
#include "client/evaluation/TAggregatorTreeView.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "client/evaluation/AggregatorDragData.h"
#include "client/evaluation/TAggregatorTree.h"

namespace plj::client {

namespace {

// Distance in pixels, measured as Manhattan length, that the pointer must travel with the left
// button held before a drag starts. For example, 2 right and 1 down gives 3 and starts a drag; 1
// right and 1 down gives 2 and does not.
constexpr int kDragThreshold = 3;
// Inset of the box text from the box's left and right edges.
constexpr int kTextMargin = 3;

}  // namespace

TAggregatorTreeView::TAggregatorTreeView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AggregatorTreeView"));
    // The white window palette also fills the area that paintEvent does not reach.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Clears pressed_ because an armed node may belong to the previous tree. It then sets both the
// minimum and the current size to the new extent, so the whole tree fits; a null tree gives 10x10.
void TAggregatorTreeView::setTree(TAggregatorTree* tree) {
    tree_ = tree;
    pressed_ = nullptr;
    const QSize size = sizeHint();
    setMinimumSize(size);
    resize(size);
    update();
}

QSize TAggregatorTreeView::sizeHint() const {
    return tree_ != nullptr ? tree_->extent() : QSize(10, 10);
}

TUiAggregator* TAggregatorTreeView::nodeAt(const QPoint& at) const {
    if (tree_ == nullptr)
        return nullptr;
    // Searches from last to first. Where boxes overlap, the box painted last, which is on top,
    // wins, matching the paint order.
    for (int i = tree_->getAggregatorCount() - 1; i >= 0; --i) {
        if (tree_->getAggregator(i)->box().contains(at))
            return tree_->getAggregator(i);
    }
    return nullptr;
}

// Selects the node, repaints, and only then reports it to onSelect. A null tree or null node is
// ignored. Unlike doubleClickNode, it never asks onSelecting.
void TAggregatorTreeView::clickNode(TUiAggregator* node) {
    if (tree_ == nullptr || node == nullptr)
        return;
    tree_->setSelected(node);
    update();
    if (tree_->onSelect)
        tree_->onSelect(node);
}

void TAggregatorTreeView::doubleClickNode(TUiAggregator* node) {
    if (tree_ == nullptr || node == nullptr)
        return;
    // When onSelecting is set and returns false, the node is neither selected nor opened.
    if (tree_->onSelecting && !tree_->onSelecting(node))
        return;
    tree_->setSelected(node);
    update();
    if (tree_->onOpen)
        tree_->onOpen(node);
}

void TAggregatorTreeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (tree_ == nullptr)
        return;
    painter.setPen(QPen(Qt::black, 1));
    // First pass draws a line from each node's bottom centre to the top centre of each child. It
    // runs before any box is filled, so the boxes cover the line ends.
    for (int i = 0; i < tree_->getAggregatorCount(); ++i) {
        const TUiAggregator* node = tree_->getAggregator(i);
        const QPoint from(node->box().center().x(), node->box().bottom());
        for (const TUiAggregator* child : node->children())
            painter.drawLine(from, QPoint(child->box().center().x(), child->box().top()));
    }
    for (int i = 0; i < tree_->getAggregatorCount(); ++i) {
        const TUiAggregator* node = tree_->getAggregator(i);
        const QRect box = node->box();
        painter.fillRect(box, node->colour());
        // Bevelled edges: raised, softer when selected.
        const QColor light = node->selected() ? node->colour().lighter(115) : Qt::white;
        const QColor dark = node->selected() ? node->colour().darker(115) : Qt::darkGray;
        painter.setPen(light);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
        QFont font = painter.font();
        // Opened nodes get bold text. The size is the widget font size minus 2 points, but at
        // least 6: a 9 pt font gives 7, and 7 pt gives 6.
        font.setBold(node->opened());
        font.setPointSizeF(std::max(6.0, QWidget::font().pointSizeF() - 2));
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Text starts kTextMargin pixels from the sides and 1 pixel from the top and bottom, and
        // wraps at word boundaries.
        painter.drawText(box.adjusted(kTextMargin, 1, -kTextMargin, -1),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, node->boxText());
    }
}

void TAggregatorTreeView::mousePressEvent(QMouseEvent* event) {
    TUiAggregator* node = nodeAt(event->position().toPoint());
    // Disarmed on every press, so a press beside every box cannot leave an earlier drag armed.
    pressed_ = nullptr;
    if (node == nullptr)
        return;
    // Any button selects the node, the right button included.
    clickNode(node);
    // Only a left press that does not follow a double click arms a drag.
    if (event->button() == Qt::LeftButton && !afterDoubleClick_) {
        pressed_ = node;
        pressAt_ = event->position().toPoint();
    }
    afterDoubleClick_ = false;
}

void TAggregatorTreeView::mouseMoveEvent(QMouseEvent* event) {
    // Moves are ignored unless a node is armed and the left button is still held.
    if (pressed_ == nullptr || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - pressAt_).manhattanLength() < kDragThreshold)
        return;
    TUiAggregator* node = pressed_;
    // Cleared before startDrag, so one press yields at most one drag.
    pressed_ = nullptr;
    startDrag(node);
}

void TAggregatorTreeView::mouseReleaseEvent(QMouseEvent*) {
    pressed_ = nullptr;
}

void TAggregatorTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = nullptr;
    // Makes the next press select without arming a drag.
    afterDoubleClick_ = true;
    doubleClickNode(nodeAt(event->position().toPoint()));
}

void TAggregatorTreeView::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on a node selects it first, so the menu acts on that node. A right click
    // beside every box keeps the current selection, and the menu still opens if one is set.
    if (TUiAggregator* node = nodeAt(event->pos()))
        clickNode(node);
    if (popup_ != nullptr)
        popup_->popup(event->globalPos());
}

void TAggregatorTreeView::startDrag(TUiAggregator* node) {
    // QDrag takes ownership of the mime data. The drag offers copy and link, and exec runs until
    // the drop ends.
    auto* mime = new QMimeData;
    AggregatorDragData{node->id(), node->getDisplayName(), node->getType()}.writeTo(*mime);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction | Qt::LinkAction);
}

}  // namespace plj::client
