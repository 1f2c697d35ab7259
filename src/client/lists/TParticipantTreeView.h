#pragma once

#include <QTreeView>
#include <functional>

class QMimeData;

namespace plj::client {

class ParticipantTreeModel;

// The participant tree of the competition list window: multi-select, drags its entries, and
// hands drops to the window, which decides what they mean.
class TParticipantTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TParticipantTreeView(QWidget* parent = nullptr);

    ParticipantTreeModel* treeModel() const { return model_; }
    QModelIndexList selectedNodes() const;

    std::function<bool(const QMimeData*)> acceptsDrop;
    // The drop with the node under the mouse (invalid: empty space).
    std::function<void(const QMimeData*, const QModelIndex&)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ParticipantTreeModel* model_;
};

}  // namespace plj::client
