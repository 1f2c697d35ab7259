#pragma once

#include <QAbstractTableModel>

#include "client/schedule/ScheduleGrid.h"

namespace plj::client {

// The schedule grid as an item model for the schedule window's view and its cell delegate: a
// column per squad, a row per entry plus one empty row. The delegate draws from the roles.
class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        PlaceNameRole = Qt::UserRole + 1,
        DisciplineNameRole,
        TimeTextRole,  // "hh:nn"
        StateRole,     // CellState
        // Header: athletes of the squad, its age class, the completeness mark.
        AthletesRole,
        AgeClassRole,
        CompleteRole,
    };
    enum class CellState { Empty, Stored, New, PlaceChanged, TimeChanged, Removed };
    Q_ENUM(CellState)

    explicit ScheduleModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    ScheduleGrid& grid() { return grid_; }
    // Tells the views that the grid changed as a whole (after loading).
    void reset();
    // Applies the edit panel to a cell and tells the views what changed.
    void commit(const QModelIndex& index,
                const std::optional<plj::ws::PlaceOfDisciplineType>& place, const QTime& time);
    // Adds an empty row below (the cursor left the last row).
    void appendRow();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static CellState stateOf(const ScheduleEntry* entry);

private:
    ScheduleGrid grid_;
};

}  // namespace plj::client
