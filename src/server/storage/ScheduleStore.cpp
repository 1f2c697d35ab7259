/*
 * Stores schedule items, the start seconds of squads at discipline–place pairings. Every list
 * comes from one select that joins the pairing and the squad, so it can filter by squad, event,
 * pairing, place or discipline. Items are objects: insert allocates the id first, and remove
 * deletes the object.
 */
#include "server/storage/ScheduleStore.h"

#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

// The inner joins also drop items whose pairing or squad row is missing. where is a bare condition
// with one placeholder.
std::vector<ScheduleRow> ScheduleStore::select(const char* where, int value) {
    Statement s = db_.prepare(
        (QByteArray("SELECT s.id, s.squad_id, s.place_map_id, s.start_second FROM schedule_item s "
                    "JOIN place_of_discipline p ON p.id = s.place_map_id "
                    "JOIN squad q ON q.id = s.squad_id WHERE ") +
         where + " ORDER BY s.start_second, s.id")
            .constData());
    s.bindAll(value);
    std::vector<ScheduleRow> rows;
    while (s.step())
        rows.push_back(ScheduleRow{s.columnInt(0), s.columnInt(1), s.columnInt(2), s.columnInt(3)});
    return rows;
}

std::optional<ScheduleRow> ScheduleStore::find(int id) {
    auto rows = select("s.id = ?", id);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// ofSquad is ordered by start second, then id, so this returns the first match in that order.
std::optional<ScheduleRow> ScheduleStore::find(int squadId, int pairingId) {
    for (const ScheduleRow& row : ofSquad(squadId)) {
        if (row.pairingId == pairingId)
            return row;
    }
    return std::nullopt;
}

std::vector<ScheduleRow> ScheduleStore::ofSquad(int squadId) {
    return select("s.squad_id = ?", squadId);
}

std::vector<ScheduleRow> ScheduleStore::ofCompetition(int competitionId) {
    return select("q.competition_id = ?", competitionId);
}

std::vector<ScheduleRow> ScheduleStore::ofPairing(int pairingId) {
    return select("s.place_map_id = ?", pairingId);
}

std::vector<ScheduleRow> ScheduleStore::ofPlace(int placeId) {
    return select("p.place_id = ?", placeId);
}

std::vector<ScheduleRow> ScheduleStore::ofDiscipline(int disciplineId) {
    return select("p.discipline_id = ?", disciplineId);
}

// The id is allocated as an object owned by the event, since schedule_item.id references
// object(id).
ScheduleRow ScheduleStore::insert(int competitionId, int squadId, int pairingId, int startSecond) {
    ScheduleRow row{ObjectStore(db_).allocate("schedule_item", competitionId), squadId, pairingId,
                    startSecond};
    db_.prepare(
           "INSERT INTO schedule_item(id, squad_id, place_map_id, start_second) VALUES (?, ?, ?, "
           "?)")
        .bindAll(row.id, squadId, pairingId, startSecond)
        .run();
    return row;
}

void ScheduleStore::setStart(int id, int startSecond) {
    db_.prepare("UPDATE schedule_item SET start_second = ? WHERE id = ?")
        .bindAll(startSecond, id)
        .run();
}

// Deleting the object removes the schedule_item row through its ON DELETE CASCADE key.
void ScheduleStore::remove(int id) {
    ObjectStore(db_).remove(id);
}

}  // namespace plj::server
