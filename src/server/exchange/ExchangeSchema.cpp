#include "server/exchange/ExchangeSchema.h"

#include <QSet>
#include <algorithm>
#include <functional>

#include "server/storage/Database.h"
#include "server/storage/Schema.h"

namespace plj::server {
namespace {

// Object ids the schema cannot declare as foreign keys: user-interface information of the
// object 0 (global entries) has no object row to point at.
struct UndeclaredReference {
    const char* table;
    const char* column;
};
constexpr UndeclaredReference kUndeclared[] = {{"ui_info", "object_id"}};

// Cups span several events and belong to none: an event file carries no cup data, and an
// imported event is in no cup.
bool isCupTable(const QString& name) {
    return name == QLatin1String("cup") || name.startsWith(QLatin1String("cup_"));
}

// Long enough for any chain of foreign keys; stops a cycle of them.
constexpr int kMaxChain = 16;

}  // namespace

int ExchangeSchema::Table::indexOf(const QString& column) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == column)
            return int(i);
    }
    return -1;
}

bool ExchangeSchema::Table::hasReferences() const {
    for (const Column& c : columns) {
        if (c.ref != Ref::None)
            return true;
    }
    return false;
}

QByteArray ExchangeSchema::quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return '"' + q.toUtf8() + '"';
}

ExchangeSchema::ExchangeSchema(Database& db) {
    {
        Statement v = db.prepare("SELECT version FROM schema_version");
        version_ = v.step() ? v.columnInt(0) : 0;
    }
    std::vector<Table> all;
    for (const QString& name : db.tableNames()) {
        if (name == QLatin1String(Schema::kVersionTable) || isCupTable(name))
            continue;
        // Server-wide: the entry PCs of the sessions belong to no event (an event keeps the
        // names of its sessions in event_station).
        if (name == QLatin1String("session_station"))
            continue;
        all.push_back(readTable(db.describe(name)));
    }
    for (Table& t : all) {
        if (t.name == QLatin1String(kObjectTable))
            continue;
        if (t.name == QLatin1String(kEventTable)) {
            event_ = std::move(t);
        } else {
            tables_.push_back(std::move(t));
        }
    }
    resolveReferences();
    sortByDependency();
}

ExchangeSchema::Table ExchangeSchema::readTable(const TableShape& shape) {
    Table t;
    t.name = shape.name;
    t.withoutRowId = shape.withoutRowId;
    int pkColumns = 0;
    QString integerKey;
    std::vector<std::pair<int, QString>> key;
    for (const TableShape::Column& column : shape.columns) {
        Column c;
        c.name = column.name;
        // A key column is never left empty, whether or not it says NOT NULL.
        c.notNull = column.notNull || column.primaryKeyPosition > 0;
        if (column.primaryKeyPosition > 0) {
            ++pkColumns;
            key.emplace_back(column.primaryKeyPosition, column.name);
            if (column.integer)
                integerKey = c.name;
        }
        t.columns.push_back(c);
    }
    std::sort(key.begin(), key.end());
    for (const auto& k : key)
        t.key.push_back(k.second);
    // Only a lone INTEGER PRIMARY KEY is the row id.
    if (pkColumns == 1 && !integerKey.isEmpty() && !shape.withoutRowId)
        rowIdColumns_.insert(t.name, integerKey);
    for (const TableShape::ForeignKey& fk : shape.foreignKeys)
        foreignKeys_[t.name].insert(fk.column, ForeignKey{fk.table, fk.targetColumn});
    return t;
}

void ExchangeSchema::resolveReferences() {
    // Follows a column's foreign keys to where they end: object(id), another table's row id,
    // or a plain value.
    const std::function<Column(const QString&, const QString&, int)> resolve =
        [&](const QString& table, const QString& column, int depth) -> Column {
        Column out;
        if (depth > kMaxChain)
            return out;
        if (table == QLatin1String(kObjectTable) && column == QLatin1String("id")) {
            out.ref = Ref::Object;
            return out;
        }
        const QHash<QString, ForeignKey> keys = foreignKeys_.value(table);
        const auto fk = keys.constFind(column);
        if (fk != keys.constEnd()) {
            QString target = fk->column;
            if (target.isEmpty()) {
                target = fk->table == QLatin1String(kObjectTable) ? QStringLiteral("id")
                                                                  : rowIdColumns_.value(fk->table);
            }
            return resolve(fk->table, target, depth + 1);
        }
        if (depth > 0 && rowIdColumns_.value(table) == column) {
            out.ref = Ref::Row;
            out.rowTable = table;
        }
        return out;
    };
    const auto apply = [&](Table& t) {
        for (Column& c : t.columns) {
            const Column r = resolve(t.name, c.name, 0);
            c.ref = r.ref;
            c.rowTable = r.rowTable;
            for (const UndeclaredReference& u : kUndeclared) {
                if (t.name == QLatin1String(u.table) && c.name == QLatin1String(u.column))
                    c.ref = Ref::Object;
            }
            c.generatedRowId = c.ref == Ref::None && rowIdColumns_.value(t.name) == c.name;
        }
    };
    for (Table& t : tables_)
        apply(t);
    apply(event_);
}

void ExchangeSchema::sortByDependency() {
    std::vector<Table> sorted;
    QSet<QString> done;
    QSet<QString> visiting;
    const std::function<void(std::size_t)> visit = [&](std::size_t i) {
        Table& t = tables_[i];
        if (done.contains(t.name) || visiting.contains(t.name))
            return;
        visiting.insert(t.name);
        for (const Column& c : t.columns) {
            if (c.ref != Ref::Row || c.rowTable == t.name)
                continue;
            for (std::size_t j = 0; j < tables_.size(); ++j) {
                if (tables_[j].name == c.rowTable)
                    visit(j);
            }
        }
        visiting.remove(t.name);
        done.insert(t.name);
        sorted.push_back(t);
    };
    for (std::size_t i = 0; i < tables_.size(); ++i)
        visit(i);
    tables_ = std::move(sorted);
}

const ExchangeSchema::Table* ExchangeSchema::table(const QString& name) const {
    for (const Table& t : tables_) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

}  // namespace plj::server
