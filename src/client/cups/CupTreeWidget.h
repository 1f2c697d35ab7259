#pragma once

#include <QTreeWidget>
#include <functional>

namespace plj::client {

// A tree whose window decides which drops it takes: a drop names the node under the mouse.
class CupTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit CupTreeWidget(QWidget* parent = nullptr);

    std::function<bool(const QMimeData*, QTreeWidgetItem* target)> acceptsDrop;
    std::function<void(const QMimeData*, QTreeWidgetItem* target)> dropped;

    // Hands a drop to the window as if it happened over target (tests drive drops this way).
    void drop(const QMimeData* data, QTreeWidgetItem* target);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace plj::client
