#pragma once

#include "protocol/types/ParticipantTypes.h"

#include <QTreeWidget>

#include <vector>

namespace plj::client {

class TAthleteListItem;

// The athlete list: a drag source whose drags carry the selected athletes' ids
// (AthleteDragData) to the team, club and competition list windows.
class TAthleteListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TAthleteListView(QWidget* parent = nullptr);

    // Replaces every row (sorted by the list's sort state) without selection signals.
    void replaceRows(const plj::ws::getAthletesResponse& athletes);
    void clearRows();

    TAthleteListItem* rowOf(int athleteId) const;
    TAthleteListItem* rowOfBarcode(int barcode) const;
    QList<TAthleteListItem*> rows() const;
    QList<TAthleteListItem*> selectedRows() const;
    // The ids of the selected rows, in list order.
    QList<int> selectedIds() const;
    // Copies of the listed athletes, in list order.
    std::vector<plj::ws::AthleteType> athletes() const;
    // What a drag of these rows carries: their ids in list order (none for no athlete row).
    QMimeData* dragData(const QList<QTreeWidgetItem*>& items) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

}  // namespace plj::client
