/*
 * Checks the two steps of EventDocList without a server. keys builds one UI-info key per event for
 * a given key name. rowsOf turns the UI-info answers into list rows, using a given check instead
 * of the file system to decide whether a file exists.
 */
#include <gtest/gtest.h>

#include "client/certdocs/EventDocList.h"

namespace plj::client {
namespace {

ws::CompetitionType event(int id, const QString& name) {
    ws::CompetitionType e;
    e.ID = id;
    e.Name = name;
    return e;
}

ws::UiInfoKeyValuePair info(const QString& key, int id, const QString& value) {
    ws::UiInfoKeyValuePair pair;
    ws::UiInfoKey k;
    k.Key = key;
    k.AssotiatedId = id;
    pair.Key = k;
    pair.Value = value;
    return pair;
}

// A document linked to one event is offered to every event, as long as its file exists; an
// empty value, another key or another event's missing file give no row.
TEST(EventDocList, RowsForEveryEventWhoseStoredFileExists) {
    const QString key = QStringLiteral("Comp_BillingDocPath");
    const ws::getCompetitionsResponse events = {
        event(1, QStringLiteral("Sportfest 2025")), event(2, QStringLiteral("Sportfest 2026")),
        event(3, QStringLiteral("Hallenfest")), event(4, QStringLiteral("Crosslauf"))};
    // One key per event, in the order of the events, each carrying the key name and that event's
    // id.
    const std::vector<ws::UiInfoKey> keys = EventDocList::keys(events, key);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[2].Key, key);
    EXPECT_EQ(keys[2].AssotiatedId, 3);

    const ws::getUiInfosResponse infos = {
        info(key, 1, QStringLiteral("/docs/2025/Quittungen.docx")), info(key, 2, QString()),
        info(QStringLiteral("Comp_TeamScheduleDocPath"), 3, QStringLiteral("/docs/plan.docx")),
        info(key, 4, QStringLiteral("/weg/Quittungen.docx")),
        info(key, 3, QStringLiteral("/docs/halle/Quittungen.docx"))};
    // Paths under /weg count as missing, so event 4's document gives no row.
    const auto exists = [](const QString& path) { return !path.startsWith(QLatin1String("/weg")); };
    const QList<DocRow> rows = EventDocList::rowsOf(events, infos, key, exists);
    // Of the five infos only events 1 and 3 give rows: event 2's value is empty, the plan info has
    // another key, and event 4's file is missing. Each row holds the event name and the path.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].cells, (QStringList{QStringLiteral("Sportfest 2025"),
                                          QStringLiteral("/docs/2025/Quittungen.docx")}));
    EXPECT_EQ(rows[1].cells.first(), QStringLiteral("Hallenfest"));
    EXPECT_EQ(rows[1].path(), QStringLiteral("/docs/halle/Quittungen.docx"));
}

}  // namespace
}  // namespace plj::client
