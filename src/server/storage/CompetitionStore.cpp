/*
 * Reads and writes the events table. Dates travel as ISO text. Ids come from ObjectStore, through
 * which removal also goes.
 */
#include "server/storage/CompetitionStore.h"

#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {
namespace {

// Column indexes match the SELECT lists in all() and find().
CompetitionRow readRow(const Statement& s) {
    CompetitionRow row;
    row.id = s.columnInt(0);
    row.name = s.columnText(1);
    // Text that is not an ISO date gives an invalid QDate.
    row.date = QDate::fromString(s.columnText(2), Qt::ISODate);
    row.billingPrice = s.columnDouble(3);
    return row;
}

// An invalid date is written as an empty QString, which readRow turns back into an invalid date,
// so an unset date survives a round trip.
QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

}  // namespace

std::vector<CompetitionRow> CompetitionStore::all() {
    Statement s = db_.prepare("SELECT id, name, date, billing_price FROM competition ORDER BY id");
    std::vector<CompetitionRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

std::optional<CompetitionRow> CompetitionStore::find(int id) {
    Statement s = db_.prepare("SELECT id, name, date, billing_price FROM competition WHERE id = ?");
    s.bindAll(id);
    if (!s.step())
        return std::nullopt;
    return readRow(s);
}

int CompetitionStore::idByName(const QString& name) {
    // Both sides are trimmed in SQL, so " Cup " matches "Cup". When several events match, the
    // first row stepped is the one returned.
    Statement s = db_.prepare("SELECT id FROM competition WHERE trim(name) = trim(?)");
    s.bindAll(name);
    return s.step() ? s.columnInt(0) : 0;
}

CompetitionRow CompetitionStore::insert(const QString& name, const QDate& date) {
    // The returned row shows a billing price of 0, while the INSERT leaves billing_price unset.
    CompetitionRow row{ObjectStore(db_).allocate("competition"), name, date, 0};
    db_.prepare("INSERT INTO competition(id, name, date) VALUES (?, ?, ?)")
        .bindAll(row.id, name, dateText(date))
        .run();
    return row;
}

void CompetitionStore::update(int id, const QString& name, const QDate& date) {
    db_.prepare("UPDATE competition SET name = ?, date = ? WHERE id = ?")
        .bindAll(name, dateText(date), id)
        .run();
}

void CompetitionStore::setBillingPrice(int id, double price) {
    db_.prepare("UPDATE competition SET billing_price = ? WHERE id = ?").bindAll(price, id).run();
}

void CompetitionStore::remove(int id) {
    // Removal goes through ObjectStore, not a direct DELETE on competition.
    ObjectStore(db_).remove(id);
}

}  // namespace plj::server
