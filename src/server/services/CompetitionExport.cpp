#include "server/services/CompetitionExport.h"

#include "server/services/Lookup.h"
#include "server/storage/Database.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamWriter>

namespace plj::server {

namespace {

// Tables that are not event data: the id sequence itself and the bookkeeping of the schema.
const QStringList kSkippedTables{QStringLiteral("object"), QStringLiteral("schema_version"),
                                 QStringLiteral("sqlite_sequence")};

// A table column's name, and whether a foreign key ties it to the object table.
struct Column {
    QString name;
    bool refersToObject = false;
};

// Doubles each embedded double quote and wraps the result in quotes, so my"t becomes "my""t" and
// any table or column name can be used inside SQL text.
QString quoted(const QString& identifier) {
    return QLatin1Char('"') +
           QString(identifier).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Columns come back in table_info order, and the select built from them uses that same order, so
// index c here is result column c there.
QList<Column> columnsOf(Database& db, const QString& table) {
    QList<Column> columns;
    Statement info =
        db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)).toUtf8().constData());
    // Column 1 of table_info is the column name; every column starts unmarked.
    while (info.step())
        columns.append({info.columnText(1), false});
    Statement keys = db.prepare(
        QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoted(table)).toUtf8().constData());
    // Column 2 of foreign_key_list is the referenced table and column 3 the local column; only
    // references to the object table mark a column.
    while (keys.step()) {
        if (keys.columnText(2) != QLatin1String("object"))
            continue;
        const QString from = keys.columnText(3);
        for (Column& column : columns) {
            if (column.name == from)
                column.refersToObject = true;
        }
    }
    return columns;
}

}  // namespace

bool CompetitionExport::isParticipantOrResultKind(const QString& kind) {
    static const QStringList kinds{QStringLiteral("athlete"), QStringLiteral("team"),
                                   QStringLiteral("result"), QStringLiteral("bib")};
    return kinds.contains(kind);
}

QString CompetitionExport::exportXml(Database& db, int competitionId, bool asTemplate) {
    const CompetitionRow competition = Lookup(db).competition(competitionId);

    // The event and everything it owns, directly or through other objects.
    QList<QPair<int, QString>> objects;
    // objects keeps id and kind for the output in id order; inEvent is the id set that the row
    // filter tests against.
    QSet<qint64> inEvent;
    {
        // The recursive query is seeded with the event id and adds each object whose owner is
        // already in the set; UNION drops duplicates, so an ownership cycle still ends. The event
        // itself is part of the result.
        Statement owned = db.prepare(
            "WITH RECURSIVE owned(id) AS (SELECT ? UNION SELECT o.id FROM object o JOIN owned "
            "ON o.owner_id = owned.id) SELECT object.id, object.kind FROM object JOIN owned "
            "ON object.id = owned.id ORDER BY object.id");
        owned.bindAll(competitionId);
        while (owned.step()) {
            const QString kind = owned.columnText(1);
            // The skip happens after the recursion, so an object owned by a skipped athlete or
            // result is still listed unless its own kind is skipped; rows referring to the skipped
            // object are dropped because it never enters inEvent.
            if (asTemplate && isParticipantOrResultKind(kind))
                continue;
            objects.append({owned.columnInt(0), kind});
            inEvent.insert(owned.columnInt64(0));
        }
    }

    QString xml;
    QXmlStreamWriter out(&xml);
    out.writeStartElement(QStringLiteral("xmlCompetition"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    out.writeStartElement(QStringLiteral("competition"));
    out.writeTextElement(QStringLiteral("name"), competition.name);
    // An invalid date gives an empty date element.
    out.writeTextElement(QStringLiteral("date"), competition.date.isValid()
                                                     ? competition.date.toString(Qt::ISODate)
                                                     : QString());
    out.writeTextElement(QStringLiteral("id"), QString::number(competitionId));
    out.writeTextElement(QStringLiteral("template"),
                         asTemplate ? QStringLiteral("true") : QStringLiteral("false"));
    out.writeEndElement();

    out.writeStartElement(QStringLiteral("objects"));
    for (const auto& [id, kind] : objects) {
        // The event is in the list as the recursion seed but is already described by the
        // competition element.
        if (id == competitionId)
            continue;
        out.writeStartElement(QStringLiteral("object"));
        out.writeAttribute(QStringLiteral("id"), QString::number(id));
        out.writeAttribute(QStringLiteral("kind"), kind);
        out.writeEndElement();
    }
    out.writeEndElement();

    QStringList tables;
    {
        // Tables are taken in their order in sqlite_master, which fixes the order of the table
        // elements.
        Statement list =
            db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        while (list.step()) {
            const QString name = list.columnText(0);
            // The prefix test also drops SQLite's other internal tables; sqlite_sequence is caught
            // by both tests.
            if (!kSkippedTables.contains(name) && !name.startsWith(QLatin1String("sqlite_")))
                tables.append(name);
        }
    }
    for (const QString& table : tables) {
        const QList<Column> columns = columnsOf(db, table);
        QStringList names;
        for (const Column& column : columns)
            names.append(quoted(column.name));
        // The columns are named explicitly rather than with *, so their positions match the
        // columns list.
        Statement rows = db.prepare(QStringLiteral("SELECT %1 FROM %2")
                                        .arg(names.join(QLatin1Char(',')), quoted(table))
                                        .toUtf8()
                                        .constData());
        // The table element opens only at the first matching row, so a table with no rows of the
        // event writes nothing at all.
        bool opened = false;
        while (rows.step()) {
            // A row belongs to the event when it refers to objects and all of them are the event's.
            bool refers = false;
            bool allInEvent = true;
            for (int c = 0; c < columns.size(); ++c) {
                // Null references are ignored. For two reference columns, (5, null) with 5 in the
                // event is written, (5, 9) with 9 outside is skipped, and (null, null) is skipped
                // because it refers to nothing.
                if (!columns[c].refersToObject || rows.isNull(c))
                    continue;
                refers = true;
                allInEvent = allInEvent && inEvent.contains(rows.columnInt64(c));
            }
            if (!refers || !allInEvent)
                continue;
            if (!opened) {
                out.writeStartElement(QStringLiteral("table"));
                out.writeAttribute(QStringLiteral("name"), table);
                opened = true;
            }
            out.writeStartElement(QStringLiteral("row"));
            for (int c = 0; c < columns.size(); ++c) {
                // The column name itself becomes the element name.
                out.writeStartElement(columns[c].name);
                if (columns[c].refersToObject)
                    out.writeAttribute(QStringLiteral("ref"), QStringLiteral("1"));
                // The nil attribute tells a null value apart from empty text.
                if (rows.isNull(c)) {
                    out.writeAttribute(QStringLiteral("nil"), QStringLiteral("true"));
                } else {
                    out.writeCharacters(rows.columnText(c));
                }
                out.writeEndElement();
            }
            out.writeEndElement();
        }
        if (opened)
            out.writeEndElement();
    }
    out.writeEndElement();
    return xml;
}

}  // namespace plj::server
