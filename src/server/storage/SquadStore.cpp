/*
 * Reads and writes an event's squads and their ordered team membership in the squad and squad_team
 * tables. Reads load the squad rows first and then attach team ids from a second query. Writes set
 * membership through setTeams and numbering through place, which reloads the event's list and lets
 * changedPlaces decide which rows get a new order_index. insert, move and remove each end in
 * place. New ids come from ObjectStore, and removal also goes through it.
 */
#include "server/storage/SquadStore.h"
#include "server/storage/OrderPlaces.h"

#include <algorithm>

#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {
namespace {

// The column indexes 0..4 read below depend on this order; the trailing space lets a WHERE clause
// be appended.
constexpr const char* kColumns =
    "SELECT id, competition_id, order_index, custom_name, age_class_id FROM squad ";

// A missing age class is stored as SQL NULL rather than 0: 0 binds NULL, 7 binds 7.
std::optional<int> nullIfZero(int id) {
    return id != 0 ? std::optional<int>(id) : std::nullopt;
}

}  // namespace

std::vector<SquadRow> SquadStore::all(int competitionId) {
    std::vector<SquadRow> rows;
    {
        // The inner scope destroys this statement before the team query is prepared.
        Statement s =
            db_.prepare((QByteArray(kColumns) + "WHERE competition_id = ? ORDER BY order_index, id")
                            .constData());
        s.bindAll(competitionId);
        while (s.step()) {
            rows.push_back(SquadRow{s.columnInt(0),
                                    s.columnInt(1),
                                    s.columnInt(2),
                                    s.columnText(3),
                                    s.isNull(4) ? 0 : s.columnInt(4),
                                    {}});
        }
    }
    // A single query fetches the teams of all the event's squads, grouped by squad and in position
    // order, instead of one query per squad.
    Statement t = db_.prepare(
        "SELECT st.squad_id, st.team_id FROM squad_team st JOIN squad q ON q.id = st.squad_id "
        "WHERE q.competition_id = ? ORDER BY st.squad_id, st.position");
    t.bindAll(competitionId);
    std::map<int, std::vector<int>> teams;
    while (t.step())
        teams[t.columnInt(0)].push_back(t.columnInt(1));
    // operator[] inserts an empty list for a squad without teams, so every row gets a teamIds
    // vector, possibly empty.
    for (SquadRow& row : rows)
        row.teamIds = teams[row.id];
    return rows;
}

std::optional<SquadRow> SquadStore::find(int id) {
    Statement s = db_.prepare((QByteArray(kColumns) + "WHERE id = ?").constData());
    s.bindAll(id);
    // An unknown id returns before any team query runs.
    if (!s.step())
        return std::nullopt;
    SquadRow row{s.columnInt(0),
                 s.columnInt(1),
                 s.columnInt(2),
                 s.columnText(3),
                 s.isNull(4) ? 0 : s.columnInt(4),
                 {}};
    Statement t =
        db_.prepare("SELECT team_id FROM squad_team WHERE squad_id = ? ORDER BY position");
    t.bindAll(id);
    while (t.step())
        row.teamIds.push_back(t.columnInt(0));
    return row;
}

std::map<int, int> SquadStore::squadOfTeams(int competitionId) {
    Statement s = db_.prepare(
        "SELECT st.team_id, st.squad_id FROM squad_team st JOIN squad q ON q.id = st.squad_id "
        "WHERE q.competition_id = ?");
    s.bindAll(competitionId);
    std::map<int, int> out;
    while (s.step())
        out[s.columnInt(0)] = s.columnInt(1);
    return out;
}

SquadRow SquadStore::insert(int competitionId, const SquadRow& data, int orderIndex) {
    SquadRow row = data;
    // The id comes from ObjectStore, keyed by the table name and the event, before the row exists.
    row.id = ObjectStore(db_).allocate("squad", competitionId);
    row.competitionId = competitionId;
    // At the end first; place() then moves it to its number.
    Statement count = db_.prepare("SELECT count(*) FROM squad WHERE competition_id = ?");
    count.bindAll(competitionId);
    // The new squad first gets count + 1, so 3 existing squads give 4, which keeps the numbers at
    // 1..n before place moves it. count(*) always returns a row, so the 1 is only a fallback.
    row.orderIndex = count.step() ? count.columnInt(0) + 1 : 1;
    db_.prepare(
           "INSERT INTO squad(id, competition_id, order_index, custom_name, age_class_id) "
           "VALUES (?, ?, ?, ?, ?)")
        .bindAll(row.id, competitionId, row.orderIndex, row.customName, nullIfZero(row.ageClassId))
        .run();
    // Teams are written before the re-read below, so the returned row includes them.
    setTeams(row.id, row.teamIds);
    place(competitionId, row.id, orderIndex);
    // The row is read again so that it carries the order_index that place assigned.
    return *find(row.id);
}

void SquadStore::update(const SquadRow& row) {
    db_.prepare("UPDATE squad SET custom_name = ?, age_class_id = ? WHERE id = ?")
        .bindAll(row.customName, nullIfZero(row.ageClassId), row.id)
        .run();
    setTeams(row.id, row.teamIds);
}

void SquadStore::move(int squadId, int orderIndex) {
    // An unknown squad id does nothing.
    if (auto row = find(squadId))
        place(row->competitionId, squadId, orderIndex);
}

void SquadStore::remove(int squadId) {
    const auto row = find(squadId);
    if (!row)
        return;
    // Until place runs, the remaining numbers have a gap where this squad was.
    ObjectStore(db_).remove(squadId);
    // Squad 0 only renumbers the list: removing number 2 of 1, 2, 3 leaves 1 and 3, which become 1
    // and 2.
    place(row->competitionId, 0, 0);
}

void SquadStore::setTeams(int squadId, const std::vector<int>& teamIds) {
    // Membership is replaced as a whole, so this squad's old rows go first.
    db_.prepare("DELETE FROM squad_team WHERE squad_id = ?").bindAll(squadId).run();
    int position = 0;
    for (int teamId : teamIds) {
        // Deleting the team's row from any squad moves it into this one. With a duplicate id in
        // teamIds, the second pass deletes the first row and inserts the team again at the later
        // position.
        db_.prepare("DELETE FROM squad_team WHERE team_id = ?").bindAll(teamId).run();
        // position counts from 1 in list order, and all() and find() read the teams back in this
        // order.
        db_.prepare("INSERT INTO squad_team(squad_id, position, team_id) VALUES (?, ?, ?)")
            .bindAll(squadId, ++position, teamId)
            .run();
    }
}

// Squad 0 only numbers the list again.
void SquadStore::place(int competitionId, int squadId, int orderIndex) {
    std::vector<std::pair<int, int>> list;  // id, current number
    {
        // The read statement is scoped so that it is destroyed before the updates run.
        Statement s = db_.prepare(
            "SELECT id, order_index FROM squad WHERE competition_id = ? ORDER BY order_index, id");
        s.bindAll(competitionId);
        while (s.step())
            list.emplace_back(s.columnInt(0), s.columnInt(1));
    }
    // changedPlaces receives the current (id, number) list in number order, and each (id, number)
    // pair it returns becomes one UPDATE.
    for (const auto& [id, place] : changedPlaces(std::move(list), squadId, orderIndex)) {
        db_.prepare("UPDATE squad SET order_index = ? WHERE id = ?").bindAll(place, id).run();
    }
}

}  // namespace plj::server
