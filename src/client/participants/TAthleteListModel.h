#pragma once

#include "client/participants/TAthleteListItem.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace plj::client {

// The rows of the athlete list (AthleteListTexts columns), in the order of the load's
// answer; the list's sort model puts them in the order the user chose. Rows can be dragged:
// a drag carries the athletes' ids (AthleteDragData) in the order of the indexes given.
class TAthleteListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TAthleteListModel(QObject* parent = nullptr);

    // Replaces the placeholders of the column captions; the view does it when first shown, as
    // the window's own captions are localised then.
    void localiseCaptions();

    // Replaces every row at once (one reset, however many rows).
    void replaceRows(std::vector<TAthleteListItem> rows);
    void clearRows();

    const TAthleteListItem& row(int row) const { return rows_[std::size_t(row)]; }
    // The row of the athlete with that id, or with that own barcode number; -1 when none.
    int rowOf(int athleteId) const;
    int rowOfBarcode(int barcode) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    // None when the indexes name no row.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    std::vector<TAthleteListItem> rows_;
    QStringList captions_;
};

}  // namespace plj::client
