/*
 * Exports one event into the XML event file. exportEvent clears the state, gathers the owned
 * objects through collectObjects and records their ids in objects_. It then writes the root
 * attributes, the event row, the object list and each table through writeTable. writeTable selects
 * candidate rows, fitRow keeps only references the export carries, and writeRow writes the
 * columns, adding each generated row id to rows_. Because rows_ only fills as rows are written, a
 * row reference passes fitRow only when its table came earlier in schema_.tables().
 */
#include "server/exchange/EventExporter.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <deque>

#include "server/exchange/EventFileFormat.h"
#include "server/exchange/TemplateFilter.h"
#include "server/storage/Database.h"

namespace plj::server {
namespace {

using Table = ExchangeSchema::Table;
using Ref = ExchangeSchema::Ref;
using F = EventFileFormat;

// The event and every object it owns, directly or through other objects.
constexpr const char* kOwnedObjects =
    "WITH RECURSIVE ev(id) AS (SELECT ?1 UNION SELECT o.id FROM object o JOIN ev ON o.owner_id = "
    "ev.id) ";

// Lists every column in schema order, so index i of the result row matches table.columns[i] in
// readRow, fitRow and writeRow; e.g. columns a, b of t give SELECT "a", "b" FROM "t".
QByteArray selectColumns(const Table& table) {
    QByteArray sql = "SELECT ";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += ExchangeSchema::quoted(table.columns[i].name);
    }
    return sql + " FROM " + ExchangeSchema::quoted(table.name);
}

// Rows in key order, the same on every engine; a table without a key in the order of all its
// columns.
QByteArray orderBy(const Table& table) {
    QByteArray sql;
    const auto add = [&](const QString& column) {
        // The first column added opens the clause and later ones are comma-separated; a table with
        // neither key nor columns gets an empty string and no ordering.
        sql += sql.isEmpty() ? " ORDER BY " : ", ";
        sql += ExchangeSchema::quoted(column);
    };
    for (const QString& column : table.key)
        add(column);
    if (table.key.isEmpty()) {
        for (const ExchangeSchema::Column& c : table.columns)
            add(c.name);
    }
    return sql;
}

QLatin1String latin(const char* s) {
    return QLatin1String(s);
}

}  // namespace

// Picks each value's type from what the cell actually holds, not from the schema; a Null cell
// keeps the default ExchangeValue, the same value fitRow uses to blank a reference. columns must
// not exceed the statement's result columns.
std::vector<ExchangeValue> EventExporter::readRow(const Statement& s, std::size_t columns) const {
    std::vector<ExchangeValue> row(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        const int at = int(i);
        ExchangeValue& v = row[i];
        switch (s.valueType(at)) {
            case ValueType::Integer:
                v.type = ExchangeValue::Type::Integer;
                v.integer = s.columnInt64(at);
                break;
            case ValueType::Real:
                v.type = ExchangeValue::Type::Real;
                v.real = s.columnDouble(at);
                break;
            case ValueType::Text:
                v.type = ExchangeValue::Type::Text;
                v.text = s.columnText(at);
                break;
            case ValueType::Blob:
                v.type = ExchangeValue::Type::Blob;
                v.blob = s.columnBlob(at);
                break;
            case ValueType::Null:
                break;
        }
    }
    return row;
}

std::vector<EventExporter::Object> EventExporter::collectObjects(int eventId, bool asTemplate) {
    // The recursive query reaches every object linked through owner_id from the event; the event
    // itself is excluded and rows are grouped by owner for the walk below.
    const QByteArray sql =
        QByteArray(kOwnedObjects) +
        "SELECT id, kind, owner_id FROM object WHERE id IN (SELECT id FROM ev) AND id <> ?1";
    Statement s = db_.prepare(sql.constData());
    s.bindAll(eventId);
    QHash<qint64, std::vector<Object>> byOwner;
    while (s.step()) {
        byOwner[s.columnInt64(2)].push_back(
            Object{s.columnInt64(0), s.columnText(1), s.columnInt64(2)});
    }
    // Walk down from the event, so that a template also leaves out what a left-out object owns.
    std::vector<Object> kept;
    // Breadth-first from the event: an object is visited only when its owner was kept, so a
    // dropped kind takes its whole subtree with it even where the descendants' kinds are not
    // dropped.
    std::deque<qint64> owners{eventId};
    while (!owners.empty()) {
        const qint64 owner = owners.front();
        owners.pop_front();
        for (const Object& o : byOwner.value(owner)) {
            if (asTemplate && TemplateFilter::dropsKind(o.kind))
                continue;
            kept.push_back(o);
            owners.push_back(o.id);
        }
    }
    // Sorting by id makes the object list independent of the walk order.
    std::sort(kept.begin(), kept.end(),
              [](const Object& a, const Object& b) { return a.id < b.id; });
    return kept;
}

QString EventExporter::exportEvent(int eventId, bool asTemplate) {
    // Both sets are per export; the event id goes into objects_ too, so a reference to the event
    // itself counts as carried.
    objects_.clear();
    rows_.clear();
    const std::vector<Object> objects = collectObjects(eventId, asTemplate);
    objects_.insert(eventId);
    for (const Object& o : objects)
        objects_.insert(o.id);

    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(1);
    out.writeStartDocument();
    out.writeStartElement(latin(F::kRoot));
    out.writeAttribute(latin(F::kFormatVersion), QString::number(F::kVersion));
    out.writeAttribute(latin(F::kSchemaVersion), QString::number(schema_.version()));
    out.writeAttribute(latin(F::kTemplate),
                       asTemplate ? QStringLiteral("true") : QStringLiteral("false"));

    // The event row: name and date first, where readers of the file look for them.
    const Table& event = schema_.eventTable();
    // When no event row is found, the event element is simply left out.
    Statement row = db_.prepare(QByteArray(selectColumns(event) + " WHERE id = ?").constData());
    row.bindAll(eventId);
    if (row.step()) {
        const std::vector<ExchangeValue> values = readRow(row, event.columns.size());
        out.writeStartElement(latin(F::kEvent));
        out.writeAttribute(latin(F::kId), QString::number(eventId));
        // A null value becomes an empty element with no type attribute, which readValue reads back
        // as empty text rather than as null.
        const auto write = [&](const ExchangeSchema::Column& c, const ExchangeValue& v) {
            if (v.isNull()) {
                out.writeEmptyElement(c.name);  // no date: an empty text
            } else {
                F::writeValue(out, c.name, v);
            }
        };
        // Each of name and date is written only when the schema has that column.
        for (const char* first : {F::kNameColumn, F::kDateColumn}) {
            const int i = event.indexOf(latin(first));
            if (i >= 0)
                write(event.columns[std::size_t(i)], values[std::size_t(i)]);
        }
        // The remaining columns follow; id is skipped because it is already the element's
        // attribute.
        for (std::size_t i = 0; i < event.columns.size(); ++i) {
            const QString& name = event.columns[i].name;
            if (name == latin(F::kNameColumn) || name == latin(F::kDateColumn) ||
                name == latin(F::kId))
                continue;
            F::writeValue(out, name, values[i]);
        }
        out.writeEndElement();
    }
    row.reset();

    out.writeStartElement(latin(F::kObjects));
    for (const Object& o : objects) {
        out.writeEmptyElement(latin(F::kObject));
        out.writeAttribute(latin(F::kId), QString::number(o.id));
        out.writeAttribute(latin(F::kKind), o.kind);
        out.writeAttribute(latin(F::kOwner), QString::number(o.owner));
    }
    out.writeEndElement();

    // Schema order matters here: rows_ from earlier tables decide which row references later
    // tables may keep. Tables for which hasReferences is false are not written at all.
    for (const Table& table : schema_.tables()) {
        if (!table.hasReferences())
            continue;
        if (asTemplate && TemplateFilter::dropsTable(table.name))
            continue;
        writeTable(out, eventId, table, asTemplate);
    }
    out.writeEndElement();
    out.writeEndDocument();
    return QString::fromUtf8(bytes);
}

void EventExporter::writeTable(QXmlStreamWriter& out, int eventId, const Table& table,
                               bool asTemplate) {
    QByteArray where;
    // Each object-reference column adds one alternative; two such columns a and b give WHERE "a"
    // IN (SELECT id FROM ev) OR "b" IN (SELECT id FROM ev).
    for (const ExchangeSchema::Column& c : table.columns) {
        if (c.ref != Ref::Object)
            continue;
        where += where.isEmpty() ? " WHERE " : " OR ";
        where += ExchangeSchema::quoted(c.name) + " IN (SELECT id FROM ev)";
    }
    QByteArray sql = selectColumns(table) + where;
    // Without an object reference the rows are found through the rows they refer to.
    if (!where.isEmpty())
        sql = kOwnedObjects + sql;
    sql += orderBy(table);
    Statement s = db_.prepare(sql.constData());
    if (!where.isEmpty())
        s.bindAll(eventId);
    // The table element opens at the first kept row, so a table with no kept rows leaves nothing
    // in the file.
    bool started = false;
    while (s.step()) {
        std::vector<ExchangeValue> values = readRow(s, table.columns.size());
        if (!fitRow(table, values))
            continue;
        if (asTemplate && TemplateFilter::dropsRow(table, values))
            continue;
        if (!started) {
            out.writeStartElement(latin(F::kTable));
            out.writeAttribute(latin(F::kName), table.name);
            started = true;
        }
        writeRow(out, table, values);
    }
    if (started)
        out.writeEndElement();
}

// A reference is carried when it is an integer naming an exported object, or an exported generated
// row of its target table. One carried reference makes the row belong; an uncarried notNull
// reference drops it; an uncarried nullable one is blanked. Example: object ref 18 exported and
// nullable row ref 5 absent from rows_ gives true with ref 5 cleared. A row with no non-null
// references gives false.
bool EventExporter::fitRow(const Table& table, std::vector<ExchangeValue>& row) const {
    bool belongs = false;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ExchangeSchema::Column& c = table.columns[i];
        ExchangeValue& v = row[i];
        if (c.ref == Ref::None || v.isNull())
            continue;
        const bool carried = v.type == ExchangeValue::Type::Integer &&
                             (c.ref == Ref::Object ? objects_.contains(v.integer)
                                                   : rows_.value(c.rowTable).contains(v.integer));
        if (carried) {
            belongs = true;
        } else if (c.notNull) {
            return false;
        } else {
            v = ExchangeValue{};
        }
    }
    return belongs;
}

void EventExporter::writeRow(QXmlStreamWriter& out, const Table& table,
                             const std::vector<ExchangeValue>& row) {
    const bool uiInfo = table.name == latin(ExchangeSchema::kUiInfoTable);
    // In the ui-info table the value column holds an object id as text whenever the valueAsId
    // column is a nonzero integer.
    const int valueAsId = uiInfo ? table.indexOf(latin(ExchangeSchema::kUiInfoValueAsId)) : -1;
    const bool idValue = valueAsId >= 0 &&
                         row[std::size_t(valueAsId)].type == ExchangeValue::Type::Integer &&
                         row[std::size_t(valueAsId)].integer != 0;
    out.writeStartElement(latin(F::kRow));
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ExchangeSchema::Column& c = table.columns[i];
        const ExchangeValue& v = row[i];
        const char* ref = nullptr;
        if (c.ref == Ref::Object) {
            ref = F::kRefObject;
        } else if (c.ref == Ref::Row) {
            ref = F::kRefRow;
        } else if (c.generatedRowId) {
            ref = F::kRefRow;
            if (v.type == ExchangeValue::Type::Integer)
                rows_[table.name].insert(v.integer);
        } else if (idValue && c.name == latin(ExchangeSchema::kUiInfoValue)) {
            // The object mark is set only for text that parses as a number naming an exported
            // object; otherwise the value is written unmarked.
            bool number = false;
            const qint64 id = v.text.toLongLong(&number);
            if (number && objects_.contains(id))
                ref = F::kRefObject;
        }
        F::writeValue(out, c.name, v, ref);
    }
    out.writeEndElement();
}

}  // namespace plj::server
