#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

#include "server/exchange/ExchangeSchema.h"
#include "server/exchange/ExchangeValue.h"

class QXmlStreamWriter;

namespace plj::server {

class Database;
class Statement;

// Writes one event as an event file (see EventFileFormat): the event row, every object the
// event owns (directly or through other objects) and every row of every table that refers to
// one of them. A row that also refers to something outside the export loses that reference
// when it may be empty, and is left out when it may not. A template leaves out what
// TemplateFilter names.
class EventExporter {
public:
    EventExporter(Database& db, const ExchangeSchema& schema) : db_(db), schema_(schema) {}

    // The event file; the event must exist.
    QString exportEvent(int eventId, bool asTemplate);

private:
    struct Object {
        qint64 id = 0;
        QString kind;
        qint64 owner = 0;
    };
    std::vector<Object> collectObjects(int eventId, bool asTemplate);
    std::vector<ExchangeValue> readRow(const Statement& s, std::size_t columns) const;
    void writeTable(QXmlStreamWriter& out, int eventId, const ExchangeSchema::Table& table,
                    bool asTemplate);
    // Keeps the references the export carries; false when the row is not part of the export.
    bool fitRow(const ExchangeSchema::Table& table, std::vector<ExchangeValue>& row) const;
    void writeRow(QXmlStreamWriter& out, const ExchangeSchema::Table& table,
                  const std::vector<ExchangeValue>& row);

    Database& db_;
    const ExchangeSchema& schema_;
    QSet<qint64> objects_;
    QHash<QString, QSet<qint64>> rows_;  // table -> exported generated row ids
};

}  // namespace plj::server
