/*
 * Builds the lists of documents linked per event. keys pairs one lookup key with the ID of every
 * event, so all values can be asked for in one request. rowsOf joins the answers back to the
 * events by ID, keeps the events' order, and keeps only events whose stored path names an existing
 * file.
 */
#include "client/certdocs/EventDocList.h"

#include <map>

namespace plj::client::EventDocList {

std::vector<ws::UiInfoKey> keys(const ws::getCompetitionsResponse& events, const QString& key) {
    std::vector<ws::UiInfoKey> out;
    for (const ws::CompetitionType& event : events) {
        ws::UiInfoKey k;
        k.Key = key;
        k.AssotiatedId = event.ID;
        out.push_back(k);
    }
    return out;
}

QList<DocRow> rowsOf(const ws::getCompetitionsResponse& events, const ws::getUiInfosResponse& infos,
                     const QString& key, const std::function<bool(const QString&)>& exists) {
    std::map<int, QString> paths;
    for (const ws::UiInfoKeyValuePair& info : infos) {
        // Infos without a key, under another key, or with an empty value are skipped. When an
        // event ID comes twice, emplace keeps the first value.
        if (info.Key && info.Key->Key == key && !info.Value.isEmpty())
            paths.emplace(info.Key->AssotiatedId, info.Value);
    }
    QList<DocRow> rows;
    for (const ws::CompetitionType& event : events) {
        const auto path = paths.find(event.ID);
        if (path != paths.end() && exists(path->second))
            rows.append(DocRow{{event.Name, path->second}});
    }
    return rows;
}

}  // namespace plj::client::EventDocList
