/*
 * Turns the server's evaluation collections into certificate-document rows and gives them their
 * first order. rowsOf keeps a collection only if one of its UI infos under kPathKey names a path
 * that the caller's exists check accepts. It then labels the row by event, cup or unknown origin.
 * sortInitial orders the rows, putting those of the open event first.
 */
#include "client/certdocs/CertDocList.h"

#include <algorithm>

#include "core/GermanCollation.h"

namespace plj::client::CertDocList {

QList<CertDocRow> rowsOf(const std::vector<ws::IDCollectionItemType>& collections,
                         int currentEventId, const std::function<bool(const QString&)>& exists) {
    QList<CertDocRow> rows;
    for (const ws::IDCollectionItemType& item : collections) {
        // An entry without a collection has no name to show and is skipped.
        if (!item.IdCollection)
            continue;
        // The first matching info wins; infos with an empty path or one that exists rejects are
        // passed over, so a later info under the same key can still supply the path.
        const auto stored = std::find_if(item.UIInfos.begin(), item.UIInfos.end(),
                                         [&](const ws::UiInfoKeyValuePair& info) {
                                             return info.Key && info.Key->Key == kPathKey &&
                                                    !info.Value.isEmpty() && exists(info.Value);
                                         });
        if (stored == item.UIInfos.end())
            continue;
        CertDocRow row;
        row.name = item.IdCollection->Name;
        row.path = stored->Value;
        if (item.Competition) {
            row.type = QStringLiteral("Veranstaltung");
            row.origin = item.Competition->Name;
            // An event id of 0 means no event is open, so no row is marked current.
            row.currentEvent = currentEventId != 0 && item.Competition->ID == currentEventId;
        } else if (item.Cup) {
            row.type = QStringLiteral("Cup");
            row.origin = item.Cup->Name;
            // A cup row counts as current when any competition assigned to that cup is the open
            // event.
            row.currentEvent = std::any_of(item.Cup->AssignedCompetitions.begin(),
                                           item.Cup->AssignedCompetitions.end(),
                                           [&](const ws::CompetitionType& c) {
                                               return currentEventId != 0 && c.ID == currentEventId;
                                           });
        } else {
            // With neither event nor cup, the origin stays empty.
            row.type = QStringLiteral("Unbekannt");
        }
        rows.append(row);
    }
    return rows;
}

void sortInitial(QList<CertDocRow>& rows) {
    // A stable sort keeps the server's order for rows that compare equal. The type comparison is
    // descending, so under German order rows run "Veranstaltung", then "Unbekannt", then "Cup".
    std::stable_sort(rows.begin(), rows.end(), [](const CertDocRow& a, const CertDocRow& b) {
        if (a.currentEvent != b.currentEvent)
            return a.currentEvent;
        if (const int c = GermanCollation::compare(a.type, b.type); c != 0)
            return c > 0;
        if (const int c = GermanCollation::compare(a.origin, b.origin); c != 0)
            return c < 0;
        return GermanCollation::compare(a.name, b.name) < 0;
    });
}

}  // namespace plj::client::CertDocList
