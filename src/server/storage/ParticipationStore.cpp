/*
 * Keeps each discipline's entries in table participant and one counter per discipline in
 * participant_list. assign, remove and replace raise that counter through bumpVersion whenever
 * they change the list, and assign and replace stamp the entries they write with the new value. A
 * reader can therefore compare listVersion with the entry versions to see what changed. Entries
 * are read in heat and position order, and replace compares ranks within a heat rather than the
 * raw position numbers.
 */
#include "server/storage/ParticipationStore.h"

#include <map>

#include "server/storage/AthleteStore.h"
#include "server/storage/Database.h"

namespace plj::server {

std::vector<ParticipantRow> ParticipationStore::list(int disciplineId) {
    Statement s = db_.prepare(
        "SELECT participant_id, heat_no, position, version FROM participant "
        "WHERE discipline_id = ? ORDER BY heat_no, position");
    s.bindAll(disciplineId);
    std::vector<ParticipantRow> rows;
    while (s.step())
        rows.push_back({s.columnInt(0), s.columnInt(1), s.columnInt(2), s.columnInt(3)});
    return rows;
}

// In a single discipline, athletes that cannot be found or have team 0 add nothing to the set.
std::set<int> ParticipationStore::teamsIn(int disciplineId, bool teamDiscipline) {
    AthleteStore athletes(db_);
    std::set<int> teams;
    for (const ParticipantRow& p : list(disciplineId)) {
        if (teamDiscipline) {
            teams.insert(p.participantId);
        } else if (auto a = athletes.find(p.participantId); a && a->teamId != 0) {
            teams.insert(a->teamId);
        }
    }
    return teams;
}

// Gives 0 when the list has never changed, since the counter row only appears at the first
// bumpVersion.
int ParticipationStore::listVersion(int disciplineId) {
    Statement s = db_.prepare("SELECT version FROM participant_list WHERE discipline_id = ?");
    s.bindAll(disciplineId);
    return s.step() ? s.columnInt(0) : 0;
}

bool ParticipationStore::contains(int disciplineId, int participantId) {
    Statement s =
        db_.prepare("SELECT 1 FROM participant WHERE discipline_id = ? AND participant_id = ?");
    s.bindAll(disciplineId, participantId);
    return s.step();
}

std::vector<int> ParticipationStore::disciplinesOf(int participantId) {
    Statement s = db_.prepare(
        "SELECT discipline_id FROM participant WHERE participant_id = ? ORDER BY discipline_id");
    s.bindAll(participantId);
    std::vector<int> ids;
    while (s.step())
        ids.push_back(s.columnInt(0));
    return ids;
}

// The first use creates the counter at 1, and later uses add one. RETURNING hands back the new
// value, so one statement both changes and reads it; reset then drops the result.
int ParticipationStore::bumpVersion(int disciplineId) {
    Statement s = db_.prepare(
        "INSERT INTO participant_list(discipline_id, version) VALUES (?, 1) "
        "ON CONFLICT(discipline_id) DO UPDATE SET version = participant_list.version + 1 RETURNING "
        "version");
    s.bindAll(disciplineId);
    s.step();
    const int version = s.columnInt(0);
    s.reset();
    return version;
}

void ParticipationStore::assign(int disciplineId, int participantId, int heatNo) {
    Statement current = db_.prepare(
        "SELECT heat_no FROM participant WHERE discipline_id = ? AND participant_id = ?");
    current.bindAll(disciplineId, participantId);
    // When the participant is already in that heat, no position is taken and no version is raised,
    // so repeating the call changes nothing.
    if (current.step() && current.columnInt(0) == heatNo)
        return;
    current.reset();
    // The end of the target heat is the largest position there plus one, or 1 for an empty heat.
    // The participant's own old row lies in another heat, so it does not count.
    Statement last = db_.prepare(
        "SELECT coalesce(max(position), 0) FROM participant WHERE discipline_id = ? AND heat_no = "
        "?");
    last.bindAll(disciplineId, heatNo);
    last.step();
    const int position = last.columnInt(0) + 1;
    last.reset();
    // The version is raised before the upsert so the entry carries the new value. The upsert moves
    // an existing entry instead of adding a second row.
    const int version = bumpVersion(disciplineId);
    db_.prepare(
           "INSERT INTO participant(discipline_id, participant_id, heat_no, position, version) "
           "VALUES (?, ?, ?, ?, ?) ON CONFLICT(discipline_id, participant_id) DO UPDATE SET "
           "heat_no = excluded.heat_no, position = excluded.position, version = excluded.version")
        .bindAll(disciplineId, participantId, heatNo, position, version)
        .run();
}

void ParticipationStore::remove(int disciplineId, int participantId) {
    // An absent entry returns without raising the version.
    if (!contains(disciplineId, participantId))
        return;
    bumpVersion(disciplineId);
    db_.prepare("DELETE FROM participant WHERE discipline_id = ? AND participant_id = ?")
        .bindAll(disciplineId, participantId)
        .run();
}

bool ParticipationStore::replace(int disciplineId, const std::vector<ParticipantRow>& rows) {
    // An entry changes for the user when its heat or its place among the heat's entries
    // changes; the stored numbers may also just close a gap, which keeps its version.
    struct Old {
        ParticipantRow row;
        int rank = 0;
    };
    // Maps each stored entry to its row and its 1-based rank inside its heat, counted in list
    // order (heat, then position).
    std::map<int, Old> before;
    std::map<int, int> counted;
    for (const ParticipantRow& p : list(disciplineId))
        before[p.participantId] = {p, ++counted[p.heatNo]};
    std::map<int, int> ranks;
    std::vector<const ParticipantRow*> moved;
    std::vector<const ParticipantRow*> renumbered;
    std::map<int, bool> kept;
    for (const ParticipantRow& row : rows) {
        kept[row.participantId] = true;
        const int rank = ++ranks[row.heatNo];
        auto it = before.find(row.participantId);
        // Example: heat 1 holds A at 1 and B at 3, which are ranks 1 and 2. Rows A 1, B 2 only
        // renumber B. Rows B 1, A 2 swap the ranks, so both count as moved.
        if (it == before.end() || it->second.row.heatNo != row.heatNo || it->second.rank != rank)
            moved.push_back(&row);
        else if (it->second.row.position != row.position)
            renumbered.push_back(&row);
    }
    std::vector<int> gone;
    for (const auto& [id, old] : before) {
        if (!kept.count(id))
            gone.push_back(id);
    }
    // Renumbering is written even when replace goes on to return false, and it leaves every
    // version alone.
    for (const ParticipantRow* row : renumbered) {
        db_.prepare(
               "UPDATE participant SET position = ? WHERE discipline_id = ? AND participant_id = ?")
            .bindAll(row->position, disciplineId, row->participantId)
            .run();
    }
    // Only arrivals, departures and changes of heat or rank raise the version.
    if (moved.empty() && gone.empty())
        return false;
    const int version = bumpVersion(disciplineId);
    for (int id : gone) {
        db_.prepare("DELETE FROM participant WHERE discipline_id = ? AND participant_id = ?")
            .bindAll(disciplineId, id)
            .run();
    }
    for (const ParticipantRow* row : moved) {
        db_.prepare(
               "INSERT INTO participant(discipline_id, participant_id, heat_no, position, version) "
               "VALUES (?, ?, ?, ?, ?) ON CONFLICT(discipline_id, participant_id) DO UPDATE SET "
               "heat_no = excluded.heat_no, position = excluded.position, version = "
               "excluded.version")
            .bindAll(disciplineId, row->participantId, row->heatNo, row->position, version)
            .run();
    }
    return true;
}

}  // namespace plj::server
