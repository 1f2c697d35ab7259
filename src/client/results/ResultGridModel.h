#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>

#include "client/results/TResultCache.h"

namespace plj::client {

// The result entry grid of one heat as an item model over a TResultCache: the fixed columns
// "#", "Startnr.", team and (athlete disciplines) athlete, then one column per attempt. A
// delegate paints the cell marks from StatusRole and the row mark from ChangedRole. Typed text
// goes to the cache through setData; a cell the row does not have cannot be edited.
class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        StatusRole = Qt::UserRole + 1,  // int(CellStatus) of a result cell, -1 elsewhere
        ChangedRole,                    // the row changed since the comparison version
        AttemptRole,                    // the 1-based attempt of a result column, 0 elsewhere
    };

    // Headers carry the placeholders of the localised words; the window passes its localiser.
    explicit ResultGridModel(std::function<QString(const QString&)> localise = {},
                             QObject* parent = nullptr);

    void setCache(const TResultCache* cache, TResultCache* editable);
    void setHeat(int heat);
    int heat() const { return heat_; }
    // Rows whose list item version is above the version are marked; none clears the marks.
    void setComparisonVersion(std::optional<int> version);
    // The cache's change notification: row 0 rebuilds, any other row repaints one cell.
    void cacheChanged(int row, int attemptIndex);

    int fixedColumns() const;
    // The 1-based attempt of a column, 0 for a fixed column.
    int attemptOf(int column) const;
    int columnOf(int attempt) const { return fixedColumns() + attempt - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString fixedText(const TResultRow& row, int position, int column) const;

    std::function<QString(const QString&)> localise_;
    const TResultCache* cache_ = nullptr;
    TResultCache* editable_ = nullptr;
    int heat_ = 0;
    std::optional<int> comparison_;
};

}  // namespace plj::client
