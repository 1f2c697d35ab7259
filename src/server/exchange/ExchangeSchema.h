#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace plj::server {

class Database;
struct TableShape;

// The live database schema as the event export and import see it, read from the engine's own
// catalogue through the storage interface, so that every table a later migration adds is
// carried without further code, and a file of one engine reads into the other. A column is a
// reference when its foreign key leads (possibly through other tables) to object(id) — such
// values are renumbered on import — or to a table's own generated row id.
class ExchangeSchema {
public:
    enum class Ref {
        None,
        Object,  // an object id (event, age class, discipline, athlete, ...)
        Row,     // the generated row id of another table (Column::rowTable)
    };
    struct Column {
        QString name;
        bool notNull = false;
        Ref ref = Ref::None;
        QString rowTable;
        // The table's own INTEGER PRIMARY KEY that is not an object id: the importing
        // database hands out a new one.
        bool generatedRowId = false;
    };
    struct Table {
        QString name;
        std::vector<Column> columns;
        bool withoutRowId = false;
        // The primary key's columns in key order: the order rows are written in.
        QStringList key;

        int indexOf(const QString& column) const;
        bool hasReferences() const;
    };

    // The objects table and the event table are not in tables(): the export writes them in
    // their own form.
    static constexpr const char* kObjectTable = "object";
    static constexpr const char* kEventTable = "competition";
    // A user-interface value that names an object when its flag column is 1.
    static constexpr const char* kUiInfoTable = "ui_info";
    static constexpr const char* kUiInfoValue = "value";
    static constexpr const char* kUiInfoValueAsId = "value_as_id";

    explicit ExchangeSchema(Database& db);

    // Every data table, each after the tables whose rows it references. The cup tables are
    // not among them: cups span events and are not part of one.
    const std::vector<Table>& tables() const { return tables_; }
    const Table* table(const QString& name) const;
    const Table& eventTable() const { return event_; }
    int version() const { return version_; }

    // A double-quoted SQL identifier.
    static QByteArray quoted(const QString& identifier);

private:
    struct ForeignKey {
        QString table;
        QString column;
    };
    Table readTable(const TableShape& shape);
    void resolveReferences();
    void sortByDependency();

    std::vector<Table> tables_;
    Table event_;
    int version_ = 0;
    // table -> column -> the column it references
    QHash<QString, QHash<QString, ForeignKey>> foreignKeys_;
    // table -> its INTEGER PRIMARY KEY column, if any
    QHash<QString, QString> rowIdColumns_;
};

}  // namespace plj::server
