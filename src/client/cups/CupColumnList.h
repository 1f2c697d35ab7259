#pragma once

#include <QListWidget>
#include <functional>

namespace plj::client {

// The custom column list: a row dragged onto another row is handed to the window, which
// writes the new order; the list itself never moves rows.
class CupColumnList : public QListWidget {
    Q_OBJECT
public:
    explicit CupColumnList(QWidget* parent = nullptr);

    std::function<void(QListWidgetItem* dragged, QListWidgetItem* target)> droppedOn;

protected:
    void dropEvent(QDropEvent* event) override;
};

}  // namespace plj::client
