/*
 * Exposes a ScheduleGrid, owned by value, to Qt views. data and headerData read the grid through
 * custom roles, while commit and appendRow change it and send the signals a view needs to follow.
 * Changes made through grid() directly, such as loading, need reset so the views read everything
 * again.
 */
#include "client/schedule/ScheduleModel.h"

#include <algorithm>

#include "client/schedule/ScheduleTime.h"

namespace plj::client {

void ScheduleModel::reset() {
    beginResetModel();
    endResetModel();
}

void ScheduleModel::commit(const QModelIndex& index,
                           const std::optional<plj::ws::PlaceOfDisciplineType>& place,
                           const QTime& time) {
    if (!index.isValid())
        return;
    // A commit to a cell below the last entry can lengthen the grid, so the row count is compared
    // before and after and the new rows are announced as inserted at the end.
    const int rowsBefore = grid_.rowCount();
    grid_.commit(index.column(), index.row(), place, time);
    if (grid_.rowCount() > rowsBefore) {
        beginInsertRows({}, rowsBefore, grid_.rowCount() - 1);
        endInsertRows();
    }
    emit dataChanged(index, index);
    // The header is refreshed because the grid's commit re-checks the column's complete mark.
    emit headerDataChanged(Qt::Horizontal, index.column(), index.column());
}

void ScheduleModel::appendRow() {
    const int row = grid_.rowCount();
    // The row is announced before the grid counts it, as begin and end must enclose the change.
    beginInsertRows({}, row, row);
    grid_.appendRow();
    endInsertRows();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.rowCount();
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    // The "Keine Riegen vorhanden" column when there are none.
    return parent.isValid() ? 0 : std::max(1, grid_.columnCount());
}

// Order decides: a removed stored entry is Removed whatever its flags say, and a never-stored
// entry stays New after later edits.
ScheduleModel::CellState ScheduleModel::stateOf(const ScheduleEntry* e) {
    if (e == nullptr)
        return CellState::Empty;
    if (!e->place)
        return CellState::Removed;
    if (e->storedId == 0)
        return CellState::New;
    if (e->placeChanged)
        return CellState::PlaceChanged;
    if (e->timeChanged)
        return CellState::TimeChanged;
    return CellState::Stored;
}

// With no columns, the placeholder column shows no cells.
QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || grid_.columnCount() == 0)
        return {};
    const ScheduleEntry* e = grid_.entry(index.column(), index.row());
    switch (role) {
        case StateRole:
            return QVariant::fromValue(stateOf(e));
        case PlaceNameRole:
            return e && e->place && e->place->Place ? e->place->Place->Name : QString();
        case DisciplineNameRole:
            return e && e->place && e->place->Discipline ? e->place->Discipline->FullName
                                                         : QString();
        case TimeTextRole:
            return e && e->place ? ScheduleTime::format(e->time) : QString();
        case Qt::DisplayRole:
            if (e == nullptr)
                return QString();
            if (!e->place)
                return QStringLiteral("Entfernt");
            // Display text is three lines, place, discipline and time, built from the same roles
            // the delegate reads.
            return data(index, PlaceNameRole).toString() + QLatin1Char('\n') +
                   data(index, DisciplineNameRole).toString() + QLatin1Char('\n') +
                   data(index, TimeTextRole).toString();
        default:
            return {};
    }
}

// With no squads, section 0 carries the placeholder text. Athletes show as e.g. "12 Teilnehmende".
QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (grid_.columnCount() == 0) {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Keine Riegen vorhanden"))
                                       : QVariant();
    }
    if (section < 0 || section >= grid_.columnCount())
        return {};
    const ScheduleColumn& c = grid_.column(section);
    switch (role) {
        case Qt::DisplayRole:
            return c.headerText();
        case AthletesRole:
            return QStringLiteral("%1 Teilnehmende").arg(c.athletes);
        case AgeClassRole:
            return c.squad && c.squad->Squad && c.squad->Squad->AgeClass
                       ? c.squad->Squad->AgeClass->Name
                       : QString();
        case CompleteRole:
            return c.complete;
        default:
            return {};
    }
}

}  // namespace plj::client
