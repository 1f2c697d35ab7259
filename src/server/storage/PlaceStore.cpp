/*
 * Reads and writes places and their pairings. Ids for both come from ObjectStore: a place is owned
 * by its competition and a pairing by its place. Removing either goes through ObjectStore, so its
 * cascade also clears what they own. All pairing queries share one SELECT and differ only in the
 * WHERE condition.
 */
#include "server/storage/PlaceStore.h"

#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {
namespace {

// Ends with a space so a WHERE clause can be appended. Its column order is the order placeOf
// reads.
constexpr const char* kPlaceColumns =
    "SELECT id, competition_id, name, comment FROM discipline_place ";

PlaceRow placeOf(const Statement& s) {
    return PlaceRow{s.columnInt(0), s.columnInt(1), s.columnText(2), s.columnText(3)};
}

}  // namespace

std::vector<PlaceRow> PlaceStore::all(int competitionId) {
    Statement s = db_.prepare(
        (QByteArray(kPlaceColumns) + "WHERE competition_id = ? ORDER BY id").constData());
    s.bindAll(competitionId);
    std::vector<PlaceRow> rows;
    while (s.step())
        rows.push_back(placeOf(s));
    return rows;
}

std::optional<PlaceRow> PlaceStore::find(int id) {
    Statement s = db_.prepare((QByteArray(kPlaceColumns) + "WHERE id = ?").constData());
    s.bindAll(id);
    if (!s.step())
        return std::nullopt;
    return placeOf(s);
}

PlaceRow PlaceStore::insert(int competitionId, const QString& name, const QString& comment) {
    // The id is allocated before the insert so the place row and its object record share one id.
    PlaceRow row{ObjectStore(db_).allocate("discipline_place", competitionId), competitionId, name,
                 comment};
    db_.prepare(
           "INSERT INTO discipline_place(id, competition_id, name, comment) VALUES (?, ?, ?, ?)")
        .bindAll(row.id, competitionId, name, comment)
        .run();
    return row;
}

void PlaceStore::update(const PlaceRow& row) {
    db_.prepare("UPDATE discipline_place SET name = ?, comment = ? WHERE id = ?")
        .bindAll(row.name, row.comment, row.id)
        .run();
}

void PlaceStore::remove(int placeId) {
    ObjectStore(db_).remove(placeId);
}

// where is pasted into the SQL and must hold exactly one ?, which is bound to value; the callers
// pass fixed text. The join to discipline_place lets the condition use d.competition_id and leaves
// out pairings whose place row is missing.
std::vector<PairingRow> PlaceStore::pairings(const char* where, int value) {
    Statement s = db_.prepare(
        (QByteArray("SELECT p.id, p.place_id, p.discipline_id FROM place_of_discipline p "
                    "JOIN discipline_place d ON d.id = p.place_id WHERE ") +
         where + " ORDER BY p.id")
            .constData());
    s.bindAll(value);
    std::vector<PairingRow> rows;
    while (s.step())
        rows.push_back(PairingRow{s.columnInt(0), s.columnInt(1), s.columnInt(2)});
    return rows;
}

std::vector<PairingRow> PlaceStore::pairingsOfPlace(int placeId) {
    return pairings("p.place_id = ?", placeId);
}

std::vector<PairingRow> PlaceStore::pairingsOfDiscipline(int disciplineId) {
    return pairings("p.discipline_id = ?", disciplineId);
}

std::vector<PairingRow> PlaceStore::pairingsOfCompetition(int competitionId) {
    return pairings("d.competition_id = ?", competitionId);
}

std::optional<PairingRow> PlaceStore::findPairing(int id) {
    // No row for the id gives nullopt; otherwise the first row in id order is returned.
    auto rows = pairings("p.id = ?", id);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

PairingRow PlaceStore::addPairing(int placeId, int disciplineId) {
    PairingRow row{ObjectStore(db_).allocate("place_of_discipline", placeId), placeId,
                   disciplineId};
    db_.prepare("INSERT INTO place_of_discipline(id, place_id, discipline_id) VALUES (?, ?, ?)")
        .bindAll(row.id, placeId, disciplineId)
        .run();
    return row;
}

void PlaceStore::removePairing(int pairingId) {
    ObjectStore(db_).remove(pairingId);
}

}  // namespace plj::server
