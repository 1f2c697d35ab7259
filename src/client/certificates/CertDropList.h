#pragma once

#include <QTreeWidget>
#include <functional>

namespace plj::client {

// The list of a compilation's providers: takes rows dragged from the available results and
// moves its own rows; what a drop does is left to the window.
class CertDropList : public QTreeWidget {
    Q_OBJECT
public:
    explicit CertDropList(QWidget* parent = nullptr);

    // source: the list the rows came from; beforeRow: the row under the drop point, -1 for
    // the end.
    std::function<void(QTreeWidget* source, int beforeRow)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace plj::client
