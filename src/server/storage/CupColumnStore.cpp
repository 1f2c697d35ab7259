/*
 * Manages a cup's user columns per item kind and keeps their order_index values dense. insert,
 * update and remove each end in place(), which reads the current list through all(), asks
 * changedPlaces for the new indexes and writes back only the changed ones, one row at a time.
 */
#include "server/storage/CupColumnStore.h"
#include "server/storage/OrderPlaces.h"

#include <algorithm>

#include "protocol/WsEnum.h"
#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using plj::ws::CupItemType;

namespace {

constexpr const char* kColumns = "SELECT id, cup_id, kind, name, order_index FROM cup_column ";

// The kind is stored as the text of its enum name.
QString kindText(CupItemType kind) {
    return QString::fromLatin1(plj::ws::enumName(kind));
}

// A kind name the enum does not know reads back as Athlete.
CupColumnRow readRow(const Statement& s) {
    return CupColumnRow{
        s.columnInt(0), s.columnInt(1),
        plj::ws::enumFromName<CupItemType>(s.columnText(2)).value_or(CupItemType::Athlete),
        s.columnText(3), s.columnInt(4)};
}

}  // namespace

std::vector<CupColumnRow> CupColumnStore::all(int cupId, CupItemType kind) {
    // The id breaks ties between equal order indexes.
    Statement s = db_.prepare(
        (QByteArray(kColumns) + "WHERE cup_id = ? AND kind = ? ORDER BY order_index, id")
            .constData());
    s.bindAll(cupId, kindText(kind));
    std::vector<CupColumnRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

std::optional<CupColumnRow> CupColumnStore::find(int id) {
    Statement s = db_.prepare((QByteArray(kColumns) + "WHERE id = ?").constData());
    s.bindAll(id);
    if (!s.step())
        return std::nullopt;
    return readRow(s);
}

// Compares in memory over all() rather than in SQL, trimming both sides and ignoring case.
// exceptId leaves out one column, such as the one being renamed.
int CupColumnStore::idByName(int cupId, CupItemType kind, const QString& name, int exceptId) {
    const QString wanted = name.trimmed();
    for (const CupColumnRow& row : all(cupId, kind)) {
        if (row.id != exceptId && row.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return row.id;
    }
    return 0;
}

CupColumnRow CupColumnStore::insert(int cupId, CupItemType kind, const QString& name,
                                    int orderIndex) {
    // The new column first goes in at the end: with three existing columns of the kind it is
    // stored at 4, and place() then moves it to the requested index.
    const int id = ObjectStore(db_).allocate("cup_column", cupId);
    Statement count = db_.prepare("SELECT count(*) FROM cup_column WHERE cup_id = ? AND kind = ?");
    count.bindAll(cupId, kindText(kind));
    const int last = count.step() ? count.columnInt(0) + 1 : 1;
    db_.prepare(
           "INSERT INTO cup_column(id, cup_id, kind, name, order_index) VALUES (?, ?, ?, ?, ?)")
        .bindAll(id, cupId, kindText(kind), name, last)
        .run();
    place(cupId, kind, id, orderIndex);
    // The row is read again so that the returned order index is the one place() wrote.
    return *find(id);
}

void CupColumnStore::update(int id, const QString& name, int orderIndex) {
    const auto row = find(id);
    if (!row)
        return;
    db_.prepare("UPDATE cup_column SET name = ? WHERE id = ?").bindAll(name, id).run();
    // An order index of 0 keeps the column where it is.
    if (orderIndex != 0)
        place(row->cupId, row->kind, id, orderIndex);
}

void CupColumnStore::remove(int id) {
    const auto row = find(id);
    if (!row)
        return;
    ObjectStore(db_).remove(id);
    // Renumbers the remaining columns to close the gap: removing index 2 of 1..4 leaves 1..3.
    place(row->cupId, row->kind, 0, 0);
}

bool CupColumnStore::hasValues(int id) {
    // Cells with empty text do not count. One matching row is enough, so a single step answers.
    Statement s = db_.prepare("SELECT 1 FROM cup_cell WHERE column_id = ? AND value <> ''");
    s.bindAll(id);
    return s.step();
}

// Column 0 only numbers the list again.
void CupColumnStore::place(int cupId, CupItemType kind, int columnId, int orderIndex) {
    // Pairs of id and current index, in the order all() returns them.
    std::vector<std::pair<int, int>> list;  // id, current index
    for (const CupColumnRow& row : all(cupId, kind))
        list.emplace_back(row.id, row.orderIndex);
    // Only the places changedPlaces returns are written, one UPDATE each.
    for (const auto& [id, place] : changedPlaces(std::move(list), columnId, orderIndex)) {
        db_.prepare("UPDATE cup_column SET order_index = ? WHERE id = ?").bindAll(place, id).run();
    }
}

}  // namespace plj::server
