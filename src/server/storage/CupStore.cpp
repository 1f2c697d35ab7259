/*
 * Reads and writes cups, their ordered event links in cup_competition and the aggregators linked
 * to them in cup_aggregator, all through the shared Database connection. A cup's id comes from a
 * new row in the object table, so removing a cup goes through that object row. Event links carry a
 * position; each append takes the current maximum plus one, so reads sorted by position return
 * events in the order they were added. No method opens a transaction of its own; each runs in
 * whatever the caller has begun on the connection.
 */
#include "server/storage/CupStore.h"

#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {
namespace {

// Shared column list that callers extend with a WHERE or ORDER BY clause; the trailing blank keeps
// the joined SQL well formed.
constexpr const char* kColumns =
    "SELECT id, name, min_team_participations, min_athlete_participations FROM cup ";

}  // namespace

std::vector<CupRow> CupStore::all() {
    std::vector<CupRow> rows;
    {
        // The inner block ends this statement before the link query is prepared. Each row starts
        // with an empty event list that is filled below.
        Statement s = db_.prepare((QByteArray(kColumns) + "ORDER BY id").constData());
        while (s.step())
            rows.push_back(
                CupRow{s.columnInt(0), s.columnText(1), s.columnInt(2), s.columnInt(3), {}});
    }
    // One query fetches the links of all cups instead of one query per cup. Sorting by position
    // keeps each cup's events in the order they were assigned.
    Statement e =
        db_.prepare("SELECT cup_id, competition_id FROM cup_competition ORDER BY cup_id, position");
    while (e.step()) {
        const int cupId = e.columnInt(0);
        // Each link row is matched by a linear search over the cups, so 3 cups and 10 links take
        // 30 comparisons. A link whose cup_id matches no cup row is skipped.
        for (CupRow& row : rows) {
            if (row.id == cupId)
                row.competitionIds.push_back(e.columnInt(1));
        }
    }
    return rows;
}

std::optional<CupRow> CupStore::find(int id) {
    Statement s = db_.prepare((QByteArray(kColumns) + "WHERE id = ?").constData());
    s.bindAll(id);
    // An unknown id returns nullopt without running the link query.
    if (!s.step())
        return std::nullopt;
    CupRow row{s.columnInt(0), s.columnText(1), s.columnInt(2), s.columnInt(3), {}};
    Statement e = db_.prepare(
        "SELECT competition_id FROM cup_competition WHERE cup_id = ? ORDER BY position");
    e.bindAll(id);
    while (e.step())
        row.competitionIds.push_back(e.columnInt(0));
    return row;
}

std::vector<int> CupStore::cupsOfCompetition(int competitionId) {
    Statement s =
        db_.prepare("SELECT cup_id FROM cup_competition WHERE competition_id = ? ORDER BY cup_id");
    s.bindAll(competitionId);
    std::vector<int> out;
    while (s.step())
        out.push_back(s.columnInt(0));
    return out;
}

CupRow CupStore::insert(const CupRow& data) {
    CupRow row = data;
    // The id comes from a new object row of kind "cup". Any competitionIds passed in are dropped,
    // because events are linked only through addCompetition.
    row.id = ObjectStore(db_).allocate("cup");
    row.competitionIds.clear();
    db_.prepare(
           "INSERT INTO cup(id, name, min_team_participations, min_athlete_participations) "
           "VALUES (?, ?, ?, ?)")
        .bindAll(row.id, row.name, row.minTeamParticipations, row.minAthleteParticipations)
        .run();
    return row;
}

// Writes only the cup's own columns and leaves its event links untouched. An id with no row
// changes nothing.
void CupStore::update(const CupRow& row) {
    db_.prepare(
           "UPDATE cup SET name = ?, min_team_participations = ?, min_athlete_participations = ? "
           "WHERE id = ?")
        .bindAll(row.name, row.minTeamParticipations, row.minAthleteParticipations, row.id)
        .run();
}

void CupStore::remove(int id) {
    // Items and columns are objects owned by the cup; parameters, links and cells go with them
    // by cascade.
    ObjectStore(db_).remove(id);
}

void CupStore::addCompetition(int cupId, int competitionId) {
    Statement last =
        db_.prepare("SELECT coalesce(max(position), 0) FROM cup_competition WHERE cup_id = ?");
    last.bindAll(cupId);
    // coalesce turns an empty link set into 0, so a cup's first event gets position 1. With
    // positions 1 and 2 already stored, the new link gets 3.
    const int position = last.step() ? last.columnInt(0) + 1 : 1;
    db_.prepare("INSERT INTO cup_competition(cup_id, competition_id, position) VALUES (?, ?, ?)")
        .bindAll(cupId, competitionId, position)
        .run();
}

void CupStore::removeCompetition(int cupId, int competitionId) {
    // Removing a link leaves a gap in the positions, for example 1 and 3. Reads still sort
    // correctly, and the next append still uses the maximum plus one.
    db_.prepare("DELETE FROM cup_competition WHERE cup_id = ? AND competition_id = ?")
        .bindAll(cupId, competitionId)
        .run();
}

std::vector<int> CupStore::aggregators(int cupId) {
    Statement s = db_.prepare(
        "SELECT aggregator_id FROM cup_aggregator WHERE cup_id = ? ORDER BY aggregator_id");
    s.bindAll(cupId);
    std::vector<int> out;
    while (s.step())
        out.push_back(s.columnInt(0));
    return out;
}

int CupStore::cupOfAggregator(int aggregatorId) {
    Statement s = db_.prepare("SELECT cup_id FROM cup_aggregator WHERE aggregator_id = ?");
    s.bindAll(aggregatorId);
    // Returns 0 when the aggregator has no link row.
    return s.step() ? s.columnInt(0) : 0;
}

void CupStore::addAggregator(int cupId, int aggregatorId) {
    db_.prepare("INSERT INTO cup_aggregator(aggregator_id, cup_id) VALUES (?, ?)")
        .bindAll(aggregatorId, cupId)
        .run();
}

void CupStore::removeAggregator(int aggregatorId) {
    db_.prepare("DELETE FROM cup_aggregator WHERE aggregator_id = ?").bindAll(aggregatorId).run();
}

}  // namespace plj::server
