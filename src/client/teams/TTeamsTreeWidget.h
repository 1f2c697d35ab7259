#pragma once

#include <QTreeWidget>
#include <functional>

namespace plj::client {

// The lists of the team, club and squad windows: few rows, so one widget item per row. The
// window decides what a drag carries and which drops it takes (a drop names the row under the
// mouse, or none below the last row).
class TTeamsTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTeamsTreeWidget(QWidget* parent = nullptr);

    std::function<QMimeData*(const QList<QTreeWidgetItem*>&)> dragData;
    std::function<bool(const QMimeData*, QTreeWidgetItem* target, Qt::KeyboardModifiers)>
        acceptsDrop;
    std::function<void(const QMimeData*, QTreeWidgetItem* target, Qt::KeyboardModifiers)> dropped;

    // The ids (column 0, user role) of the selected rows in list order.
    QList<int> selectedIds() const;
    QTreeWidgetItem* itemOf(int id) const;
    static int idOf(const QTreeWidgetItem* item);

    // The row the user chose: the id of the current row when it is selected, 0 otherwise.
    int chosenId() const;
    // Whether choosing that row changes nothing for a window showing `shownId`: the same row,
    // or several rows selected.
    bool keepsShown(int chosen, int shownId) const;
    // Selects the row of `id` again (after a declined change), without signals; `makeCurrent`
    // moves the current row back as well.
    void reselect(int id, bool makeCurrent);

    // Hands a drop to the window as if it happened over target (tests drive drops this way).
    void drop(const QMimeData* data, QTreeWidgetItem* target, Qt::KeyboardModifiers modifiers);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace plj::client
