#pragma once

#include <QPoint>
#include <QWidget>

class QMenu;

namespace plj::client {

class TAggregatorTree;
class TUiAggregator;

// The drawing surface of an aggregator tree: white, one box per node in its colour, black
// lines from each box to the boxes it feeds. A press selects a box, a double click opens it
// (unless the tree's selecting callback vetoes), a drag carries the node, the right button
// selects and shows the popup menu.
class TAggregatorTreeView : public QWidget {
    Q_OBJECT
public:
    explicit TAggregatorTreeView(QWidget* parent = nullptr);

    // The tree to show (not owned), or nullptr for an empty surface.
    void setTree(TAggregatorTree* tree);
    TAggregatorTree* tree() const { return tree_; }
    void setPopupMenu(QMenu* menu) { popup_ = menu; }

    TUiAggregator* nodeAt(const QPoint& at) const;
    // What a click and a double click on the node do.
    void clickNode(TUiAggregator* node);
    void doubleClickNode(TUiAggregator* node);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void startDrag(TUiAggregator* node);

    TAggregatorTree* tree_ = nullptr;
    QMenu* popup_ = nullptr;
    TUiAggregator* pressed_ = nullptr;
    QPoint pressAt_;
    bool afterDoubleClick_ = false;
};

}  // namespace plj::client
