/*
 * Builds four SQL texts once from the given table and column names and reuses them to keep an
 * ordered list per owner. The position column orders the list. Replacing a list deletes all of the
 * owner's rows and inserts the values again at positions 0, 1, 2 and so on, so ids and texts
 * return them in the order given.
 */
#include "server/storage/ListTable.h"

#include "server/storage/Database.h"

namespace plj::server {

// Table and column names are constants of the callers, never input.
ListTable::ListTable(Database& db, const char* table, const char* ownerColumn,
                     const char* valueColumn)
    : db_(db) {
    const QString t = QString::fromLatin1(table);
    const QString o = QString::fromLatin1(ownerColumn);
    const QString v = QString::fromLatin1(valueColumn);
    // %1 is the table, %2 the owner column and %3 the value column. Table t, owner o and value v
    // give "SELECT v FROM t WHERE o = ? ORDER BY position".
    select_ =
        QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ? ORDER BY position").arg(t, o, v).toUtf8();
    insert_ =
        QStringLiteral("INSERT INTO %1(%2, position, %3) VALUES (?, ?, ?)").arg(t, o, v).toUtf8();
    delete_ = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, o).toUtf8();
    // DISTINCT lists an owner once even when its list holds the value several times.
    owners_ =
        QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %3 = ? ORDER BY %2").arg(t, o, v).toUtf8();
}

std::vector<int> ListTable::ids(int ownerId) {
    Statement s = db_.prepare(select_.constData());
    s.bindAll(ownerId);
    std::vector<int> values;
    while (s.step())
        values.push_back(s.columnInt(0));
    return values;
}

QStringList ListTable::texts(int ownerId) {
    Statement s = db_.prepare(select_.constData());
    s.bindAll(ownerId);
    QStringList values;
    while (s.step())
        values << s.columnText(0);
    return values;
}

void ListTable::clear(int ownerId) {
    db_.prepare(delete_.constData()).bindAll(ownerId).run();
}

void ListTable::setIds(int ownerId, const std::vector<int>& values) {
    clear(ownerId);
    Statement insert = db_.prepare(insert_.constData());
    // One prepared insert is reused, and bindAll rebinds all three parameters for each row. An
    // empty vector leaves the owner with no rows.
    for (std::size_t i = 0; i < values.size(); ++i) {
        insert.bindAll(ownerId, int(i), values[i]);
        insert.run();
    }
}

void ListTable::setTexts(int ownerId, const QStringList& values) {
    clear(ownerId);
    Statement insert = db_.prepare(insert_.constData());
    for (qsizetype i = 0; i < values.size(); ++i) {
        insert.bindAll(ownerId, int(i), values[i]);
        insert.run();
    }
}

std::vector<int> ListTable::ownersOf(int value) {
    Statement s = db_.prepare(owners_.constData());
    s.bindAll(value);
    std::vector<int> owners;
    while (s.step())
        owners.push_back(s.columnInt(0));
    return owners;
}

}  // namespace plj::server
