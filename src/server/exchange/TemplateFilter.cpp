#include "server/exchange/TemplateFilter.h"

namespace plj::server {
namespace {

constexpr const char* kKinds[] = {"athlete", "team", "club", "squad", "result", "schedule_item"};
// Heat lists with their versions, locks and automatic placements, the history of results with
// the stations that typed them, and the schedule (its squads stay behind).
constexpr const char* kTables[] = {"participant",      "participant_list",      "result_history",
                                   "participant_plan", "participant_list_lock", "schedule_item",
                                   "event_station"};
// The number sequences of participant barcodes and blank barcodes start afresh.
constexpr const char* kCounterTable = "barcode_counter";
constexpr const char* kCounterKinds[] = {"participant", "blank_athlete"};

template <std::size_t N>
bool contains(const char* const (&list)[N], const QString& name) {
    for (const char* entry : list) {
        if (name == QLatin1String(entry))
            return true;
    }
    return false;
}

}  // namespace

bool TemplateFilter::dropsKind(const QString& kind) {
    return contains(kKinds, kind);
}

bool TemplateFilter::dropsTable(const QString& table) {
    return contains(kTables, table);
}

bool TemplateFilter::dropsRow(const ExchangeSchema::Table& table,
                              const std::vector<ExchangeValue>& row) {
    if (table.name != QLatin1String(kCounterTable))
        return false;
    const int kind = table.indexOf(QStringLiteral("kind"));
    return kind >= 0 && contains(kCounterKinds, row[std::size_t(kind)].text);
}

}  // namespace plj::server
