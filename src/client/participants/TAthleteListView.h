#pragma once

#include <QTreeWidget>

namespace plj::client {

// The athlete list: a drag source whose drags carry the selected athletes' ids
// (AthleteDragData) to the team, club and competition list windows.
class TAthleteListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TAthleteListView(QWidget* parent = nullptr);

    // The ids of the selected rows, in list order.
    QList<int> selectedIds() const;
    // What a drag of these rows carries: their ids in list order (none for no athlete row).
    QMimeData* dragData(const QList<QTreeWidgetItem*>& items) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

}  // namespace plj::client
