/*
 * Stores cup items together with two attached parts: the event entries merged into each item
 * (cup_item_entry) and the item's custom cells (cup_cell). all() and find() first read the item
 * rows, then readDetails fills in entries and cells with two further queries. link, unlink,
 * unlinkCompetition and removeAbandoned maintain the merge table, and setCell writes or deletes
 * single cells. Ids come from ObjectStore, which also removes items.
 */
#include "server/storage/CupItemStore.h"

#include <unordered_map>

#include "protocol/WsEnum.h"
#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using plj::ws::CupItemType;
using plj::ws::GenderType;

namespace {

// The column order here is the index order readRow reads.
constexpr const char* kColumns =
    "SELECT id, cup_id, kind, completed, name, given_name, sur_name, gender, year_of_birth "
    "FROM cup_item ";

CupItemRow readRow(const Statement& s) {
    CupItemRow row;
    row.id = s.columnInt(0);
    row.cupId = s.columnInt(1);
    // An unknown kind name falls back to Athlete, and an unknown gender name falls back to
    // NotSpecified.
    row.kind = plj::ws::enumFromName<CupItemType>(s.columnText(2)).value_or(CupItemType::Athlete);
    // completed is stored as an integer, and any nonzero value reads as true.
    row.completed = s.columnInt(3) != 0;
    row.name = s.columnText(4);
    row.givenName = s.columnText(5);
    row.surName = s.columnText(6);
    row.gender =
        plj::ws::enumFromName<GenderType>(s.columnText(7)).value_or(GenderType::NotSpecified);
    row.yearOfBirth = s.columnInt(8);
    return row;
}

}  // namespace

// where is a condition on the joined cup_item alias i, with key as its only bound value. Rows
// found that are not in the list are skipped through the byId lookup.
void CupItemStore::readDetails(std::vector<CupItemRow>& rows, const char* where, int key) {
    std::unordered_map<int, CupItemRow*> byId;
    for (CupItemRow& row : rows)
        byId[row.id] = &row;
    {
        // Joining object gives each entry's owner, its event, and a null owner becomes 0. Sorting
        // by item and then entry keeps each item's entries in id order.
        Statement s = db_.prepare(
            (QByteArray("SELECT e.cup_item_id, e.entry_id, o.owner_id FROM cup_item_entry e "
                        "JOIN cup_item i ON i.id = e.cup_item_id JOIN object o ON o.id = "
                        "e.entry_id WHERE ") +
             where + " ORDER BY e.cup_item_id, e.entry_id")
                .constData());
        s.bindAll(key);
        while (s.step()) {
            if (auto it = byId.find(s.columnInt(0)); it != byId.end())
                it->second->entries.push_back(
                    CupEntryRow{s.columnInt(1), s.isNull(2) ? 0 : s.columnInt(2)});
        }
    }
    // Each cell lands in its item's map under its column id; the map orders them by column, so the
    // query needs no ORDER BY.
    Statement c = db_.prepare((QByteArray("SELECT c.cup_item_id, c.column_id, c.value FROM "
                                          "cup_cell c JOIN cup_item i ON i.id = c.cup_item_id "
                                          "WHERE ") +
                               where)
                                  .constData());
    c.bindAll(key);
    while (c.step()) {
        if (auto it = byId.find(c.columnInt(0)); it != byId.end())
            it->second->cells[c.columnInt(1)] = c.columnText(2);
    }
}

std::vector<CupItemRow> CupItemStore::all(int cupId, CupItemType kind) {
    std::vector<CupItemRow> rows;
    {
        Statement s = db_.prepare(
            (QByteArray(kColumns) + "WHERE cup_id = ? AND kind = ? ORDER BY id").constData());
        // kind is matched by its enum name text, the form in which it is stored.
        s.bindAll(cupId, QString::fromLatin1(plj::ws::enumName(kind)));
        while (s.step())
            rows.push_back(readRow(s));
    }
    // Details are read with the cup condition alone, so entries and cells of items of other kinds
    // come back too; the id lookup drops them.
    readDetails(rows, "i.cup_id = ?", cupId);
    return rows;
}

std::optional<CupItemRow> CupItemStore::find(int id) {
    std::vector<CupItemRow> rows;
    {
        Statement s = db_.prepare((QByteArray(kColumns) + "WHERE id = ?").constData());
        s.bindAll(id);
        if (!s.step())
            return std::nullopt;
        rows.push_back(readRow(s));
    }
    readDetails(rows, "i.id = ?", id);
    return rows.front();
}

int CupItemStore::insert(const CupItemRow& data) {
    // The id is allocated under the cup. Only the item's own columns are written here; the entries
    // and cells of data are not stored.
    const int id = ObjectStore(db_).allocate("cup_item", data.cupId);
    db_.prepare(
           "INSERT INTO cup_item(id, cup_id, kind, completed, name, given_name, sur_name, gender, "
           "year_of_birth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(id, data.cupId, QString::fromLatin1(plj::ws::enumName(data.kind)),
                 data.completed ? 1 : 0, data.name, data.givenName, data.surName,
                 QString::fromLatin1(plj::ws::enumName(data.gender)), data.yearOfBirth)
        .run();
    return id;
}

void CupItemStore::update(const CupItemRow& row) {
    // Kind, cup and completion state are left unchanged.
    db_.prepare(
           "UPDATE cup_item SET name = ?, given_name = ?, sur_name = ?, gender = ?, "
           "year_of_birth = ? WHERE id = ?")
        .bindAll(row.name, row.givenName, row.surName,
                 QString::fromLatin1(plj::ws::enumName(row.gender)), row.yearOfBirth, row.id)
        .run();
}

void CupItemStore::setCompleted(int id, bool completed) {
    db_.prepare("UPDATE cup_item SET completed = ? WHERE id = ?")
        .bindAll(completed ? 1 : 0, id)
        .run();
}

void CupItemStore::setAllCompleted(int cupId, CupItemType kind) {
    db_.prepare("UPDATE cup_item SET completed = 1 WHERE cup_id = ? AND kind = ?")
        .bindAll(cupId, QString::fromLatin1(plj::ws::enumName(kind)))
        .run();
}

void CupItemStore::remove(int id) {
    ObjectStore(db_).remove(id);
}

int CupItemStore::itemOfEntry(int cupId, int entryId) {
    // link() keeps at most one row per cup and entry; the first row found is returned.
    Statement s =
        db_.prepare("SELECT cup_item_id FROM cup_item_entry WHERE cup_id = ? AND entry_id = ?");
    s.bindAll(cupId, entryId);
    return s.step() ? s.columnInt(0) : 0;
}

void CupItemStore::link(int cupId, int entryId, int cupItemId) {
    // Deleting the old link first moves the entry between items instead of linking it twice. The
    // old item may be left without entries, and removeAbandoned can then remove it.
    unlink(cupId, entryId);
    db_.prepare("INSERT INTO cup_item_entry(cup_id, entry_id, cup_item_id) VALUES (?, ?, ?)")
        .bindAll(cupId, entryId, cupItemId)
        .run();
}

void CupItemStore::unlink(int cupId, int entryId) {
    db_.prepare("DELETE FROM cup_item_entry WHERE cup_id = ? AND entry_id = ?")
        .bindAll(cupId, entryId)
        .run();
}

void CupItemStore::unlinkCompetition(int cupId, int competitionId) {
    // Removes every link of the cup whose entry is owned by the event; the cup items themselves
    // stay.
    db_.prepare(
           "DELETE FROM cup_item_entry WHERE cup_id = ? AND entry_id IN (SELECT id FROM object "
           "WHERE owner_id = ?)")
        .bindAll(cupId, competitionId)
        .run();
}

void CupItemStore::removeAbandoned(int cupId) {
    // Ids are collected and the select is closed before any item is removed, so no deletion runs
    // while the select is still stepping.
    std::vector<int> ids;
    {
        // An item is abandoned only when it has neither an entry link nor any cell row. Because
        // setCell never stores empty values, a cleared value does not keep an item alive.
        Statement s = db_.prepare(
            "SELECT id FROM cup_item i WHERE cup_id = ? AND NOT EXISTS (SELECT 1 FROM "
            "cup_item_entry e WHERE e.cup_item_id = i.id) AND NOT EXISTS (SELECT 1 FROM cup_cell "
            "c WHERE c.cup_item_id = i.id)");
        s.bindAll(cupId);
        while (s.step())
            ids.push_back(s.columnInt(0));
    }
    for (int id : ids)
        remove(id);
}

void CupItemStore::setCell(int cupItemId, int columnId, const QString& value) {
    // Delete followed by insert replaces any existing cell. For an empty value only the delete
    // runs, which removes the cell.
    db_.prepare("DELETE FROM cup_cell WHERE cup_item_id = ? AND column_id = ?")
        .bindAll(cupItemId, columnId)
        .run();
    if (!value.isEmpty()) {
        db_.prepare("INSERT INTO cup_cell(cup_item_id, column_id, value) VALUES (?, ?, ?)")
            .bindAll(cupItemId, columnId, value)
            .run();
    }
}

}  // namespace plj::server
