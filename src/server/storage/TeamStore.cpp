/*
 * Stores an event's teams in the team table. Every read goes through select, which appends a WHERE
 * clause to a fixed column list, binds the given values and maps each row with readRow. A new team
 * takes its id from ObjectStore and its barcode from BarcodeStore's "participant" sequence for the
 * event, and removal goes through ObjectStore. The full listing is sorted in memory with
 * GermanCollation instead of an SQL ORDER BY on the name.
 */
#include "server/storage/TeamStore.h"

#include "core/GermanCollation.h"
#include "server/storage/BarcodeStore.h"
#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

#include <algorithm>

namespace plj::server {
namespace {

// readRow depends on this column order, and the trailing space lets the WHERE clause follow
// directly.
constexpr const char* kColumns =
    "SELECT id, competition_id, name, age_class_id, billing_club_id, barcode FROM team ";

// An SQL NULL in an optional reference becomes 0, which the rows use for "none".
int idOrZero(const Statement& s, int column) {
    return s.isNull(column) ? 0 : s.columnInt(column);
}

TeamRow readRow(const Statement& s) {
    return TeamRow{s.columnInt(0), s.columnInt(1), s.columnText(2),
                   idOrZero(s, 3), idOrZero(s, 4), s.columnInt(5)};
}

std::optional<int> nullIfZero(int id) {
    return id != 0 ? std::optional<int>(id) : std::nullopt;
}

}  // namespace

template <class... T>
std::vector<TeamRow> TeamStore::select(const char* where, const T&... values) {
    Statement s = db_.prepare((QByteArray(kColumns) + where).constData());
    s.bindAll(values...);
    std::vector<TeamRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

std::vector<TeamRow> TeamStore::all(int competitionId) {
    // Ordering by id first means the stable sort keeps id order among teams whose names compare
    // equal under the collation.
    std::vector<TeamRow> rows = select("WHERE competition_id = ? ORDER BY id", competitionId);
    // Names in German order, the same on every database engine.
    std::stable_sort(rows.begin(), rows.end(), [](const TeamRow& a, const TeamRow& b) {
        return GermanCollation::less(a.name, b.name);
    });
    return rows;
}

std::optional<TeamRow> TeamStore::find(int id) {
    auto rows = select("WHERE id = ?", id);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<TeamRow> TeamStore::findByBarcode(int competitionId, int barcode) {
    // The query has no ORDER BY, so if several teams share the barcode, whichever row comes first
    // is returned.
    auto rows = select("WHERE competition_id = ? AND barcode = ?", competitionId, barcode);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

TeamRow TeamStore::insert(int competitionId, const TeamRow& data) {
    TeamRow row = data;
    row.id = ObjectStore(db_).allocate("team", competitionId);
    row.competitionId = competitionId;
    // The barcode is drawn before the insert so that the returned row carries it.
    row.barcode = BarcodeStore(db_).next(competitionId, "participant");
    db_.prepare(
           "INSERT INTO team(id, competition_id, name, age_class_id, billing_club_id, barcode) "
           "VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(row.id, competitionId, row.name, nullIfZero(row.ageClassId),
                 nullIfZero(row.billingClubId), row.barcode)
        .run();
    // The row is returned as built and not read back, so the caller's name and references come
    // back unchanged.
    return row;
}

void TeamStore::update(const TeamRow& row) {
    // Competition and barcode are never changed by an update.
    db_.prepare("UPDATE team SET name = ?, age_class_id = ?, billing_club_id = ? WHERE id = ?")
        .bindAll(row.name, nullIfZero(row.ageClassId), nullIfZero(row.billingClubId), row.id)
        .run();
}

void TeamStore::remove(int teamId) {
    ObjectStore(db_).remove(teamId);
}

std::map<int, int> TeamStore::memberCounts(int competitionId) {
    Statement s = db_.prepare(
        "SELECT team_id, count(*) FROM athlete WHERE competition_id = ? AND team_id IS NOT NULL "
        "GROUP BY team_id");
    s.bindAll(competitionId);
    std::map<int, int> counts;
    while (s.step())
        counts[s.columnInt(0)] = s.columnInt(1);
    return counts;
}

}  // namespace plj::server
