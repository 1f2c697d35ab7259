/*
 * Reads and writes the club rows of an event. Ids come from ObjectStore, which also removes clubs.
 * Lists come from SQL in id order and are then sorted in memory by German collation.
 */
#include "server/storage/ClubStore.h"

#include "core/GermanCollation.h"
#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

#include <algorithm>

namespace plj::server {
namespace {

// The column order here is the index order readRow reads.
constexpr const char* kColumns =
    "SELECT id, competition_id, name, comment, billing_address FROM club ";

ClubRow readRow(const Statement& s) {
    return ClubRow{s.columnInt(0), s.columnInt(1), s.columnText(2), s.columnText(3),
                   s.columnText(4)};
}

}  // namespace

std::vector<ClubRow> ClubStore::all(int competitionId) {
    // Ordering by id in SQL and then stable sorting by name leaves clubs with equal names in id
    // order.
    Statement s =
        db_.prepare((QByteArray(kColumns) + "WHERE competition_id = ? ORDER BY id").constData());
    s.bindAll(competitionId);
    std::vector<ClubRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    // Names in German order, the same on every database engine.
    std::stable_sort(rows.begin(), rows.end(), [](const ClubRow& a, const ClubRow& b) {
        return GermanCollation::less(a.name, b.name);
    });
    return rows;
}

std::optional<ClubRow> ClubStore::find(int id) {
    Statement s = db_.prepare((QByteArray(kColumns) + "WHERE id = ?").constData());
    s.bindAll(id);
    if (!s.step())
        return std::nullopt;
    return readRow(s);
}

ClubRow ClubStore::insert(int competitionId, const ClubRow& data) {
    ClubRow row = data;
    // ObjectStore allocates the id with the event as owner, before the club row itself is
    // inserted.
    row.id = ObjectStore(db_).allocate("club", competitionId);
    row.competitionId = competitionId;
    db_.prepare(
           "INSERT INTO club(id, competition_id, name, comment, billing_address) "
           "VALUES (?, ?, ?, ?, ?)")
        .bindAll(row.id, competitionId, row.name, row.comment, row.billingAddress)
        .run();
    // The returned row is the input with the new id and the event filled in.
    return row;
}

void ClubStore::update(const ClubRow& row) {
    db_.prepare("UPDATE club SET name = ?, comment = ?, billing_address = ? WHERE id = ?")
        .bindAll(row.name, row.comment, row.billingAddress, row.id)
        .run();
}

void ClubStore::remove(int clubId) {
    // Removal goes through ObjectStore rather than a direct DELETE on club.
    ObjectStore(db_).remove(clubId);
}

}  // namespace plj::server
