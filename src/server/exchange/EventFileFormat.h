#pragma once

#include <QString>
#include <optional>

#include <libxml/tree.h>

#include "server/exchange/ExchangeValue.h"

class QXmlStreamWriter;

namespace plj::server {

// The event file: what exportCompetition writes and importCompetition reads.
//
//   <xmlCompetition formatVersion="1" schemaVersion="3" template="false">
//     <competition id="17"><name>…</name><date>2026-06-12</date>…</competition>
//     <objects><object id="18" kind="age_class" owner="17"/>…</objects>
//     <table name="age_class"><row><id t="i" ref="id">18</id>…</row>…</table>
//     …
//   </xmlCompetition>
//
// The event element holds the columns of the event row, each later table element the rows of
// one table that belong to the event. A column element's "t" gives the stored type (none:
// text, "i" integer, "r" real, "n" null, "b" binary in Base64, "x" text in Base64, for texts
// XML cannot carry); "ref" marks an object id ("id") or a row id ("row"). The reader takes
// the references from its own schema; the marks make the file readable and comparable.
class EventFileFormat {
public:
    static constexpr int kVersion = 1;

    static constexpr const char* kRoot = "xmlCompetition";
    static constexpr const char* kEvent = "competition";
    static constexpr const char* kObjects = "objects";
    static constexpr const char* kObject = "object";
    static constexpr const char* kTable = "table";
    static constexpr const char* kRow = "row";

    static constexpr const char* kFormatVersion = "formatVersion";
    static constexpr const char* kSchemaVersion = "schemaVersion";
    static constexpr const char* kTemplate = "template";
    static constexpr const char* kId = "id";
    static constexpr const char* kKind = "kind";
    static constexpr const char* kOwner = "owner";
    static constexpr const char* kName = "name";
    static constexpr const char* kType = "t";
    static constexpr const char* kRef = "ref";
    static constexpr const char* kRefObject = "id";
    static constexpr const char* kRefRow = "row";

    // The event's name and date columns, which the client reads itself.
    static constexpr const char* kNameColumn = "name";
    static constexpr const char* kDateColumn = "date";

    // Writes one column element; ref is null for a plain value.
    static void writeValue(QXmlStreamWriter& out, const QString& column, const ExchangeValue& value,
                           const char* ref = nullptr);
    // Reads one column element; nullopt when its text does not fit its type.
    static std::optional<ExchangeValue> readValue(const xmlNode* element);
    // Whether XML 1.0 carries the text unchanged as element content.
    static bool isPlainText(const QString& text);
};

}  // namespace plj::server
