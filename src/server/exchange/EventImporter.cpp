/*
 * Imports an event file in two steps. read parses and checks the file, keeping the document, the
 * event element, its name and date and the object list, and raises InvalidEventFile through refuse
 * on anything it rejects. write then allocates new objects and inserts the event row and every
 * table row, renumbering references from file ids to new ones. ids_ maps file object ids and
 * rowIds_ maps, per table, file row ids to generated ones. Both fill as write proceeds, so a row
 * reference resolves only to a table inserted earlier in schema order. read must come before
 * write.
 */
#include "server/exchange/EventImporter.h"

#include <QSet>

#include "protocol/SoapError.h"
#include "protocol/XmlNodes.h"
#include "server/exchange/EventFileFormat.h"
#include "server/live/LiveSource.h"
#include "server/services/FaultCatalog.h"
#include "server/storage/Database.h"
#include "server/storage/DatabaseError.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {
namespace {

namespace xml = plj::ws::xml;
using Table = ExchangeSchema::Table;
using Ref = ExchangeSchema::Ref;
using F = EventFileFormat;

QLatin1String latin(const char* s) {
    return QLatin1String(s);
}

// Accepts 1 to 64 ASCII lowercase letters, digits or underscores. "age_class" passes, while "Age"
// or any non-ASCII letter fails.
bool validKind(const QString& kind) {
    if (kind.isEmpty() || kind.size() > 64)
        return false;
    for (const QChar c : kind) {
        if (!(c.isLower() || c.isDigit() || c == QLatin1Char('_')) || c.unicode() > 0x7f)
            return false;
    }
    // An event holds no events.
    return kind != latin(ExchangeSchema::kEventTable) && kind != QLatin1String("reserved");
}

}  // namespace

EventImporter::EventImporter(Database& db, const ExchangeSchema& schema, qsizetype maxBytes)
    : db_(db), schema_(schema), maxBytes_(maxBytes) {}

EventImporter::~EventImporter() = default;

// Callers treat this as ending the import: code after a refused check goes on to use the checked
// value.
void EventImporter::refuse(const QString& reason) {
    FaultCatalog::raise(FaultCatalog::InvalidEventFile, {reason});
}

void EventImporter::read(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The limit applies to the UTF-8 size before any parsing.
    if (utf8.size() > maxBytes_) {
        refuse(QStringLiteral("die Datei ist zu groß (%1 Bytes, erlaubt sind %2)")
                   .arg(utf8.size())
                   .arg(maxBytes_));
    }
    try {
        doc_ = plj::ws::XmlDocument::parse(utf8);
    } catch (const plj::ws::SoapError& e) {
        refuse(e.message());
    }
    const xmlNode* root = doc_.root();
    // The root must carry the expected name and no namespace.
    if (root == nullptr || !xml::hasName(root, F::kRoot) || root->ns != nullptr) {
        refuse(QStringLiteral("das Element \"%1\" fehlt").arg(latin(F::kRoot)));
    }
    bool ok = false;
    const int format = xml::attribute(root, F::kFormatVersion).toInt(&ok);
    if (!ok || format < 1)
        refuse(QStringLiteral("die Formatversion fehlt"));
    const int schema = xml::attribute(root, F::kSchemaVersion).toInt(&ok);
    if (!ok || schema < 1)
        refuse(QStringLiteral("die Schemaversion fehlt"));
    // Newer format or schema versions are refused and older schemas accepted; currentSchema_
    // decides whether readRow refuses unknown columns or skips them.
    if (format > F::kVersion || schema > schema_.version()) {
        refuse(QStringLiteral("sie stammt von einer neueren Serverversion"));
    }
    currentSchema_ = schema == schema_.version();

    event_ = xml::findChild(root, F::kEvent);
    if (event_ == nullptr)
        refuse(QStringLiteral("die Veranstaltung fehlt"));
    eventId_ = xml::attribute(event_, F::kId).toLongLong(&ok);
    if (!ok || eventId_ <= 0)
        refuse(QStringLiteral("die Veranstaltung hat keine gültige Id"));
    const xmlNode* name = xml::findChild(event_, F::kNameColumn);
    const auto nameValue = name != nullptr ? F::readValue(name) : std::nullopt;
    if (!nameValue || nameValue->type != ExchangeValue::Type::Text) {
        refuse(QStringLiteral("der Name der Veranstaltung fehlt"));
    }
    name_ = nameValue->text;
    // The date may be missing or empty; otherwise it must be a valid ISO date of exactly 10
    // characters (YYYY-MM-DD).
    if (const xmlNode* date = xml::findChild(event_, F::kDateColumn)) {
        const QString dateText = xml::text(date).trimmed();
        date_ = QDate::fromString(dateText, Qt::ISODate);
        if (!dateText.isEmpty() && (!date_.isValid() || dateText.size() != 10))
            refuse(QStringLiteral("ungültiges Datum \"%1\"").arg(dateText.left(40)));
    }

    // Starting with the event id makes an object that claims the event's id a duplicate.
    QSet<qint64> seen{eventId_};
    // Every objects element is read, not only the first.
    for (const xmlNode* objects : xml::children(root)) {
        if (!xml::hasName(objects, F::kObjects))
            continue;
        for (const xmlNode* o : xml::children(objects)) {
            if (!xml::hasName(o, F::kObject))
                continue;
            Object object;
            bool idOk = false;
            bool ownerOk = false;
            object.id = xml::attribute(o, F::kId).toLongLong(&idOk);
            object.owner = xml::attribute(o, F::kOwner).toLongLong(&ownerOk);
            object.kind = xml::attribute(o, F::kKind);
            if (!idOk || !ownerOk || object.id <= 0 || !validKind(object.kind)) {
                refuse(QStringLiteral("ungültiges Objekt %1").arg(xml::attribute(o, F::kId)));
            }
            if (seen.contains(object.id))
                refuse(QStringLiteral("das Objekt %1 ist doppelt").arg(object.id));
            seen.insert(object.id);
            objects_.push_back(object);
        }
    }
    // Every object must lead up to the event: removing the event then removes it too.
    QHash<qint64, qint64> owners;
    for (const Object& o : objects_)
        owners.insert(o.id, o.owner);
    // An owner must be the event or a listed object; the walk then follows owners up to the event.
    // More steps than there are objects means a cycle: objects 18 and 19 owning each other
    // alternate until the step count passes objects_.size() and the object is refused.
    for (const Object& o : objects_) {
        if (!seen.contains(o.owner)) {
            refuse(QStringLiteral("das Objekt %1 gehört zu dem unbekannten Objekt %2")
                       .arg(o.id)
                       .arg(o.owner));
        }
        qint64 up = o.owner;
        for (std::size_t steps = 0; up != eventId_; ++steps) {
            if (steps > objects_.size()) {
                refuse(QStringLiteral("das Objekt %1 gehört nicht zur Veranstaltung").arg(o.id));
            }
            up = owners.value(up);
        }
    }
}

// The caller's name and date replace the file's values in the new event row.
int EventImporter::write(const QString& name, const QDate& date) {
    ObjectStore store(db_);
    // Every object is first allocated under the new event, because an owner may come after its
    // object in the list; the loop below then reparents the rest.
    const int event = store.allocate(ExchangeSchema::kEventTable);
    ids_.insert(eventId_, event);
    for (const Object& o : objects_)
        ids_.insert(o.id, store.allocate(o.kind.toUtf8().constData(), event));
    // Objects owned by other objects (not by the event) get their owner once all exist.
    for (const Object& o : objects_) {
        if (o.owner == eventId_)
            continue;
        db_.prepare("UPDATE object SET owner_id = ? WHERE id = ?")
            .bindAll(std::int64_t(ids_.value(o.owner)), std::int64_t(ids_.value(o.id)))
            .run();
    }

    const Table& eventTable = schema_.eventTable();
    // Going through readRow renumbers the event row's object references; ids_ is complete by now.
    Row eventRow = readRow(eventTable, event_);
    const auto set = [&](const char* column, const ExchangeValue& value) {
        const int i = eventTable.indexOf(latin(column));
        if (i >= 0)
            eventRow[std::size_t(i)] = value;
    };
    set(F::kId, ExchangeValue::fromInteger(event));
    set(F::kNameColumn, ExchangeValue::fromText(name));
    set(F::kDateColumn,
        ExchangeValue::fromText(date.isValid() ? date.toString(Qt::ISODate) : QString()));
    insert(eventTable, eventRow);

    // Tables go in schema order whatever the file order, and every table element with a matching
    // name is read.
    for (const Table& table : schema_.tables()) {
        for (const xmlNode* t : xml::children(doc_.root())) {
            if (!xml::hasName(t, F::kTable) || xml::attribute(t, F::kName) != table.name)
                continue;
            for (const xmlNode* r : xml::children(t)) {
                if (!xml::hasName(r, F::kRow))
                    continue;
                const Row row = readRow(table, r);
                if (isLivePublishSwitch(table, row))
                    continue;
                // insert leaves the file's generated row id out; the new id it returns is recorded
                // so later row references can be renumbered.
                std::optional<qint64> fileRowId;
                for (std::size_t i = 0; i < table.columns.size(); ++i) {
                    if (table.columns[i].generatedRowId && row[i] && !row[i]->isNull())
                        fileRowId = row[i]->integer;
                }
                const qint64 newRowId = insert(table, row);
                if (fileRowId)
                    rowIds_[table.name].insert(*fileRowId, newRowId);
            }
        }
    }
    return event;
}

// An imported event starts unpublished: whether pupils' names go to the live result pages
// is the organiser's choice on this server, not something a file decides.
bool EventImporter::isLivePublishSwitch(const Table& table, const Row& row) {
    // Only ui-info rows whose key column equals one of LiveSource's two keys are switches.
    if (table.name != latin(ExchangeSchema::kUiInfoTable))
        return false;
    const int key = table.indexOf(QStringLiteral("key"));
    if (key < 0 || !row[std::size_t(key)])
        return false;
    const QString& text = row[std::size_t(key)]->text;
    return text == QLatin1String(LiveSource::kEventKey) ||
           text == QLatin1String(LiveSource::kCollectionKey);
}

// Columns are matched by element name. A column missing from the file stays an empty optional and
// insert leaves it out of the INSERT.
EventImporter::Row EventImporter::readRow(const Table& table, const xmlNode* element) {
    Row row(table.columns.size());
    for (const xmlNode* c : xml::children(element)) {
        const int i = table.indexOf(QString::fromUtf8(xml::localName(c)));
        if (i < 0) {
            if (currentSchema_) {
                refuse(QStringLiteral("Tabelle %1: unbekannte Spalte \"%2\"")
                           .arg(table.name,
                                QString::fromUtf8(xml::localName(c).toByteArray().left(40))));
            }
            continue;
        }
        auto value = F::readValue(c);
        if (!value) {
            refuse(QStringLiteral("Tabelle %1, Spalte %2: ungültiger Wert \"%3\"")
                       .arg(table.name, table.columns[std::size_t(i)].name, xml::text(c).left(40)));
        }
        row[std::size_t(i)] = std::move(*value);
    }
    // Renumbering runs only after all columns are read, so the ui-info value can consult its flag
    // column wherever it stands in the element.
    for (std::size_t i = 0; i < row.size(); ++i)
        renumber(table, i, row);
    return row;
}

// An object reference must be an integer known in ids_, and a row reference an integer known in
// rowIds_ of its target table; anything else is refused. Example: file object 18 allocated as 240
// turns 18 into 240.
void EventImporter::renumber(const Table& table, std::size_t column, Row& row) {
    const ExchangeSchema::Column& c = table.columns[column];
    std::optional<ExchangeValue>& value = row[column];
    if (!value || value->isNull())
        return;
    const auto unknown = [&] {
        refuse(QStringLiteral("Tabelle %1, Spalte %2: unbekannter Verweis \"%3\"")
                   .arg(table.name, c.name,
                        value->type == ExchangeValue::Type::Integer
                            ? QString::number(value->integer)
                            : value->text.left(40)));
    };
    if (c.ref == Ref::Object) {
        if (value->type != ExchangeValue::Type::Integer || !ids_.contains(value->integer))
            unknown();
        value->integer = ids_.value(value->integer);
    } else if (c.ref == Ref::Row) {
        const QHash<qint64, qint64> rows = rowIds_.value(c.rowTable);
        if (value->type != ExchangeValue::Type::Integer || !rows.contains(value->integer))
            unknown();
        value->integer = rows.value(value->integer);
    } else if (table.name == latin(ExchangeSchema::kUiInfoTable) &&
               c.name == latin(ExchangeSchema::kUiInfoValue)) {
        // A value stored as an id names an object: the new one, or none (0) when the file
        // does not hold it.
        const int flag = table.indexOf(latin(ExchangeSchema::kUiInfoValueAsId));
        if (flag < 0 || !row[std::size_t(flag)])
            return;
        const ExchangeValue& asId = *row[std::size_t(flag)];
        if (!(asId.type == ExchangeValue::Type::Integer && asId.integer != 0))
            return;
        bool number = false;
        const qint64 id = value->text.trimmed().toLongLong(&number);
        if (value->type == ExchangeValue::Type::Text && number)
            value->text = QString::number(ids_.value(id, 0));
    }
}

// Bind positions follow the chosen columns in order. The result is the RETURNING value, or 0 for a
// table without a generated row id.
qint64 EventImporter::insert(const Table& table, const Row& row) {
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] && !table.columns[i].generatedRowId)
            columns.push_back(i);
    }
    Statement& s = insertStatement(table, columns);
    int at = 1;
    for (const std::size_t i : columns) {
        const ExchangeValue& v = *row[i];
        switch (v.type) {
            case ExchangeValue::Type::Null:
                s.bindNull(at);
                break;
            case ExchangeValue::Type::Integer:
                s.bind(at, static_cast<std::int64_t>(v.integer));
                break;
            case ExchangeValue::Type::Real:
                s.bind(at, v.real);
                break;
            case ExchangeValue::Type::Text:
                s.bind(at, v.text);
                break;
            case ExchangeValue::Type::Blob:
                s.bind(at, v.blob);
                break;
        }
        ++at;
    }
    qint64 rowId = 0;
    // The statement is reset on both paths, so the cached statement can be reused for the next
    // row.
    try {
        if (s.step())
            rowId = s.columnInt64(0);
        s.reset();
    } catch (const DatabaseError& e) {
        s.reset();
        // Busy or broken storage is the server's trouble, a refused row the file's.
        if (e.kind() != DatabaseError::Kind::Constraint &&
            e.kind() != DatabaseError::Kind::BadValue)
            throw;
        refuse(QStringLiteral("Tabelle %1: %2").arg(table.name, e.message()));
    }
    return rowId;
}

// Statements are cached by SQL text in inserts_, so rows with the same set of present columns
// share one prepared statement. A row with no columns uses DEFAULT VALUES.
Statement& EventImporter::insertStatement(const Table& table,
                                          const std::vector<std::size_t>& columns) {
    QByteArray sql = "INSERT INTO " + ExchangeSchema::quoted(table.name);
    if (columns.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        QByteArray names;
        QByteArray places;
        for (const std::size_t i : columns) {
            if (!names.isEmpty()) {
                names += ", ";
                places += ", ";
            }
            names += ExchangeSchema::quoted(table.columns[i].name);
            places += '?';
        }
        sql += " (" + names + ") VALUES (" + places + ")";
    }
    // The new row id of a table that hands out its own.
    for (const ExchangeSchema::Column& c : table.columns) {
        if (c.generatedRowId)
            sql += " RETURNING " + ExchangeSchema::quoted(c.name);
    }
    auto found = inserts_.find(sql);
    if (found == inserts_.end()) {
        found =
            inserts_.emplace(sql, std::make_unique<Statement>(db_.prepare(sql.constData()))).first;
    }
    return *found->second;
}

}  // namespace plj::server
