#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/types/AllTypes.h"

namespace plj::client {

// One cell of the schedule: a squad's start at a discipline's place, as stored or as edited.
struct ScheduleEntry {
    int storedId = 0;  // 0 = new
    QTime time;
    std::optional<plj::ws::PlaceOfDisciplineType> place;  // none: to be removed
    bool placeChanged = false;
    bool timeChanged = false;
    // What the server holds for a stored entry: going back to it is no change.
    int storedPlaceMapId = 0;
    QTime storedTime;

    bool unsaved() const {
        return place ? (storedId == 0 || placeChanged || timeChanged) : storedId != 0;
    }
};

// One column: a squad with the places its disciplines can be held at, its entries top down.
struct ScheduleColumn {
    std::optional<plj::ws::SquadDisciplinePlaceType> squad;  // none: the "no squads" column
    int athletes = 0;
    bool complete = false;
    std::vector<ScheduleEntry> rows;  // a missing entry is an empty cell

    QString headerText() const;
    int squadId() const { return squad && squad->Squad ? squad->Squad->SquadID : 0; }
};

// One step of saving: a removal (removeId != 0) or setting an entry (placeMapId != 0).
struct ScheduleChange {
    int placeMapId = 0;
    int squadId = 0;
    QTime time;
    int removeId = 0;
    bool operator==(const ScheduleChange&) const = default;
};

// The schedule as the schedule window edits it, without widgets: columns per squad, cells per
// entry, the difference to save, the completeness check and the rows of the CSV export.
class ScheduleGrid {
public:
    // One column per squad (in the order of places, which answers the squads asked for), each
    // filled with the squad's stored entries in the order received.
    void load(const plj::ws::getPossibleDisciplinePlacesResponse& places,
              const plj::ws::getSquadScheduleResponse& schedule,
              const std::vector<plj::ws::PlaceOfDisciplineType>& allPlaces);

    int columnCount() const { return int(columns_.size()); }
    // The rows with entries plus one empty row below.
    int rowCount() const;
    const ScheduleColumn& column(int c) const { return columns_.at(std::size_t(c)); }
    const ScheduleEntry* entry(int column, int row) const;
    void appendRow() { ++extraRows_; }

    // The places offered in a column: its squad's, or every place when it has no squad.
    std::vector<plj::ws::PlaceOfDisciplineType> placesOf(int column) const;
    // For an empty cell: 30 minutes after the nearest entry above, else 10:00.
    QTime proposedTime(int column, int row) const;

    // Applies the edit panel: an entry takes the place (none marks it removed) and, with a
    // place, the time; an empty cell gets an entry only with a place. Re-checks the column.
    void commit(int column, int row, const std::optional<plj::ws::PlaceOfDisciplineType>& place,
                const QTime& time);

    // Another row of the column whose entry has this pairing, or -1. The server keeps one item
    // per squad and pairing, so a second one would replace the first when saved.
    int rowWithPairing(int column, int placeMapId, int exceptRow) const;

    bool unsaved() const;
    // The removals of stored entries whose place changed or went, then a set for every entry
    // with a place; each part column by column, row by row.
    std::vector<ScheduleChange> changes() const;

    // The messages of a column's check (empty: complete): disciplines of the squad without an
    // entry, and entries whose place another column uses at the same time. Updates its mark.
    QStringList check(int column);

    // The CSV fields (not yet encoded): header, then a line per team of each squad (perTeam) or
    // per squad; a sample line when there is no entry at all. fixedWords takes "Team",
    // "Verein", "Altersklasse" instead of the language placeholders.
    std::vector<QStringList> csvRows(bool perTeam, bool fixedWords) const;

private:
    ScheduleColumn& col(int c) { return columns_.at(std::size_t(c)); }

    std::vector<ScheduleColumn> columns_;
    std::vector<plj::ws::PlaceOfDisciplineType> allPlaces_;
    int extraRows_ = 0;
};

}  // namespace plj::client
