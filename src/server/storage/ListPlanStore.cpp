/*
 * Keeps per discipline the squads linked in squad_discipline, a lock flag in participant_list_lock
 * and the last distribution in participant_plan. assign and unassign check the link before writing
 * so they can report whether anything changed. setPlan compares the new plan with the stored one
 * and rewrites all rows only when the two differ.
 */
#include "server/storage/ListPlanStore.h"

#include "server/storage/Database.h"

namespace plj::server {

std::vector<int> ListPlanStore::squadsOf(int disciplineId) {
    Statement s = db_.prepare(
        "SELECT sd.squad_id FROM squad_discipline sd JOIN squad s ON s.id = sd.squad_id "
        "WHERE sd.discipline_id = ? ORDER BY s.order_index, s.id");
    s.bindAll(disciplineId);
    std::vector<int> ids;
    while (s.step())
        ids.push_back(s.columnInt(0));
    return ids;
}

std::vector<int> ListPlanStore::disciplinesOf(int squadId) {
    Statement s = db_.prepare(
        "SELECT discipline_id FROM squad_discipline WHERE squad_id = ? ORDER BY discipline_id");
    s.bindAll(squadId);
    std::vector<int> ids;
    while (s.step())
        ids.push_back(s.columnInt(0));
    return ids;
}

std::vector<int> ListPlanStore::plannedDisciplines(int competitionId) {
    // A discipline counts if it has any squad link or any stored plan row; either subquery alone
    // is enough.
    Statement s = db_.prepare(
        "SELECT id FROM discipline WHERE competition_id = ? AND (id IN (SELECT discipline_id FROM "
        "squad_discipline) OR id IN (SELECT discipline_id FROM participant_plan)) ORDER BY id");
    s.bindAll(competitionId);
    std::vector<int> ids;
    while (s.step())
        ids.push_back(s.columnInt(0));
    return ids;
}

bool ListPlanStore::assign(int squadId, int disciplineId) {
    Statement exists =
        db_.prepare("SELECT 1 FROM squad_discipline WHERE squad_id = ? AND discipline_id = ?");
    exists.bindAll(squadId, disciplineId);
    // An existing link leaves the table unchanged and returns false, so a duplicate link is not
    // inserted.
    if (exists.step())
        return false;
    exists.reset();
    db_.prepare("INSERT INTO squad_discipline(squad_id, discipline_id) VALUES (?, ?)")
        .bindAll(squadId, disciplineId)
        .run();
    return true;
}

bool ListPlanStore::unassign(int squadId, int disciplineId) {
    Statement exists =
        db_.prepare("SELECT 1 FROM squad_discipline WHERE squad_id = ? AND discipline_id = ?");
    exists.bindAll(squadId, disciplineId);
    // A missing link returns false without running the delete.
    if (!exists.step())
        return false;
    exists.reset();
    db_.prepare("DELETE FROM squad_discipline WHERE squad_id = ? AND discipline_id = ?")
        .bindAll(squadId, disciplineId)
        .run();
    return true;
}

bool ListPlanStore::locked(int disciplineId) {
    Statement s = db_.prepare("SELECT locked FROM participant_list_lock WHERE discipline_id = ?");
    s.bindAll(disciplineId);
    // A discipline without a lock row counts as unlocked.
    return s.step() && s.columnInt(0) != 0;
}

void ListPlanStore::setLocked(int disciplineId, bool locked) {
    // Upsert: the first call creates the lock row and later calls overwrite the flag.
    db_.prepare(
           "INSERT INTO participant_list_lock(discipline_id, locked) VALUES (?, ?) "
           "ON CONFLICT(discipline_id) DO UPDATE SET locked = excluded.locked")
        .bindAll(disciplineId, locked ? 1 : 0)
        .run();
}

std::map<int, PlannedPlace> ListPlanStore::plan(int disciplineId) {
    Statement s = db_.prepare(
        "SELECT participant_id, heat_no, position FROM participant_plan WHERE discipline_id = ?");
    s.bindAll(disciplineId);
    std::map<int, PlannedPlace> out;
    while (s.step())
        out[s.columnInt(0)] = PlannedPlace{s.columnInt(1), s.columnInt(2)};
    return out;
}

void ListPlanStore::setPlan(int disciplineId, const std::map<int, PlannedPlace>& plan) {
    // An unchanged plan skips both the delete and the inserts, so setting the same two places
    // again writes nothing.
    if (this->plan(disciplineId) == plan)
        return;
    // The whole plan is replaced: participants missing from the new map lose their rows, and an
    // empty map clears the plan.
    db_.prepare("DELETE FROM participant_plan WHERE discipline_id = ?").bindAll(disciplineId).run();
    for (const auto& [id, place] : plan) {
        db_.prepare(
               "INSERT INTO participant_plan(discipline_id, participant_id, heat_no, position) "
               "VALUES (?, ?, ?, ?)")
            .bindAll(disciplineId, id, place.heatNo, place.position)
            .run();
    }
}

}  // namespace plj::server
