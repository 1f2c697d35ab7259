#pragma once

#include <QList>
#include <QTreeView>
#include <functional>

class QStandardItem;

namespace plj::client {

// A list of cup items (top level) with their event entries (children). A drag carries the
// selected rows of the view it starts in; where it may drop is the window's decision. Sorting
// by a column keeps the expanded and the selected rows.
class CupItemView : public QTreeView {
    Q_OBJECT
public:
    explicit CupItemView(QWidget* parent = nullptr);

    static constexpr const char* kMimeType = "application/x-plj-cup-entries";

    std::function<bool(CupItemView* source, const QModelIndex& target)> acceptsDrop;
    std::function<void(CupItemView* source, const QModelIndex& target)> dropped;

    void setModel(QAbstractItemModel* model) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takes(QDropEvent* event, QModelIndex& target) const;
    void rememberRows();
    void restoreRows();

    // Kept over a sort by their items, which the sort moves but keeps.
    QList<QStandardItem*> expanded_;
    QList<QStandardItem*> selected_;
    QStandardItem* current_ = nullptr;
};

}  // namespace plj::client
