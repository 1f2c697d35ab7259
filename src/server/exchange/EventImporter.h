#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <libxml/tree.h>

#include "protocol/XmlDocument.h"
#include "server/exchange/ExchangeSchema.h"
#include "server/exchange/ExchangeValue.h"

namespace plj::server {

class Database;
class Statement;

// Creates a new event from an event file (see EventFileFormat). Every object gets a new id
// and every reference is renumbered through the file's own objects, so nothing of the new
// event can point into another one. What the file holds is checked against the server's own
// schema: unknown tables and columns of a file from an older schema are skipped (they were
// dropped since); in a file of the current schema they are misspelt and refused, like a value
// that does not fit (a date included), a reference to
// an object the file does not hold or a row the database refuses ends the import with the
// fault "invalid event file". The file is parsed without network access, entities or
// document type declarations, and up to a size limit.
class EventImporter {
public:
    static constexpr qsizetype kMaxBytes = 64LL * 1024 * 1024;

    EventImporter(Database& db, const ExchangeSchema& schema, qsizetype maxBytes = kMaxBytes);
    ~EventImporter();

    // Parses the file and checks its frame (root, versions, event, objects).
    void read(const QString& xml);
    // Name and date the file gives the event.
    const QString& name() const { return name_; }
    const QDate& date() const { return date_; }
    // Creates the event under the name and date; returns its id.
    int write(const QString& name, const QDate& date);

private:
    struct Object {
        qint64 id = 0;
        QString kind;
        qint64 owner = 0;
    };
    [[noreturn]] static void refuse(const QString& reason);
    using Row = std::vector<std::optional<ExchangeValue>>;
    // The row's values by the table's columns (nullopt: not in the file), references renumbered.
    Row readRow(const ExchangeSchema::Table& table, const xmlNode* element);
    static bool isLivePublishSwitch(const ExchangeSchema::Table& table, const Row& row);
    void renumber(const ExchangeSchema::Table& table, std::size_t column, Row& row);
    // Inserts the row; returns the new row id.
    qint64 insert(const ExchangeSchema::Table& table, const Row& row);
    Statement& insertStatement(const ExchangeSchema::Table& table,
                               const std::vector<std::size_t>& columns);

    Database& db_;
    const ExchangeSchema& schema_;
    qsizetype maxBytes_;
    plj::ws::XmlDocument doc_;
    const xmlNode* event_ = nullptr;
    qint64 eventId_ = 0;
    bool currentSchema_ = false;
    QString name_;
    QDate date_;
    std::vector<Object> objects_;
    QHash<qint64, qint64> ids_;                     // file object id -> new object id
    QHash<QString, QHash<qint64, qint64>> rowIds_;  // table -> file row id -> new row id
    std::map<QByteArray, std::unique_ptr<Statement>> inserts_;
};

}  // namespace plj::server
