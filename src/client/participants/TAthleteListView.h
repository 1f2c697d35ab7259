#pragma once

#include "client/participants/TAthleteListItem.h"
#include "protocol/types/ParticipantTypes.h"

#include <QTreeView>

#include <vector>

namespace plj::client {

class ListViewSortModel;
class TAthleteListModel;

// The athlete list: a view over the athlete rows (TAthleteListModel) through the list's sort
// model, and a drag source whose drags carry the selected athletes' ids (AthleteDragData) to
// the team, club and competition list windows. "List order" is the order the view shows.
class TAthleteListView : public QTreeView {
    Q_OBJECT
public:
    explicit TAthleteListView(QWidget* parent = nullptr);

    // Replaces every row (kept in the list's sort order) without selection signals.
    void replaceRows(std::vector<TAthleteListItem> rows);
    void clearRows();
    int rowCount() const;

    const TAthleteListItem* rowOf(int athleteId) const;
    const TAthleteListItem* rowOfBarcode(int barcode) const;
    // The view's index of the athlete's row (first column); invalid when not listed.
    QModelIndex indexOf(int athleteId) const;
    // The row behind a view index; none for an invalid one.
    const TAthleteListItem* rowAt(const QModelIndex& index) const;
    QList<const TAthleteListItem*> rows() const;
    QList<const TAthleteListItem*> selectedRows() const;
    // The ids of the selected rows, in list order.
    QList<int> selectedIds() const;
    // Copies of the listed athletes, in list order.
    std::vector<plj::ws::AthleteType> athletes() const;
    // What a drag of these rows (view indexes) carries: their ids in list order (none for no
    // athlete row).
    QMimeData* dragData(const QModelIndexList& indexes) const;

    TAthleteListModel* listModel() const { return model_; }
    ListViewSortModel* sortModel() const { return sortModel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TAthleteListModel* model_;
    ListViewSortModel* sortModel_;
    bool localised_ = false;
};

}  // namespace plj::client
