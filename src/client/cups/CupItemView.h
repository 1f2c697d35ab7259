#pragma once

#include <QTreeView>
#include <functional>

namespace plj::client {

// A list of cup items (top level) with their event entries (children). A drag carries the
// selected rows of the view it starts in; where it may drop is the window's decision.
class CupItemView : public QTreeView {
    Q_OBJECT
public:
    explicit CupItemView(QWidget* parent = nullptr);

    static constexpr const char* kMimeType = "application/x-plj-cup-entries";

    std::function<bool(CupItemView* source, const QModelIndex& target)> acceptsDrop;
    std::function<void(CupItemView* source, const QModelIndex& target)> dropped;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takes(QDropEvent* event, QModelIndex& target) const;
};

}  // namespace plj::client
