#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "protocol/types/ResultTypes.h"

namespace plj::server {

class Database;

// One row of the result history as written by ResultStore: the values in its text form
// ("Distance 3.4"; empty: no result), the station of the session when it is known.
struct HistoryRow {
    int id = 0;
    int competitionId = 0;
    QString time;  // UTC, ISO 8601 with milliseconds
    QString session;
    QString station;
    int disciplineId = 0;   // 0 when the discipline is gone
    int participantId = 0;  // 0 when the participant is gone
    int bib = 0;            // set when the result is held by the bib
    int attempt = 0;
    QString oldValue;
    QString newValue;
};

// Reading the result history and naming the stations of the sessions. A cell is a
// discipline's attempt of one bib (results held by bibs) or of one participant (then with what
// the participant's bibs held for them).
class ResultHistoryStore {
public:
    explicit ResultHistoryStore(Database& db) : db_(db) {}

    std::optional<HistoryRow> byId(int id);
    // Oldest first.
    std::vector<HistoryRow> ofCell(int disciplineId, int participantId, int bib, int attempt);
    std::vector<HistoryRow> ofParticipant(int participantId);
    // Newest first, at most limit rows; disciplineId 0 for all, empty bounds are open.
    std::vector<HistoryRow> ofEvent(int competitionId, int disciplineId, const QString& from,
                                    const QString& to, int limit);
    // The newest row of the cell that row belongs to.
    std::optional<HistoryRow> latestOfCell(const HistoryRow& row);
    // The newest row a session wrote, 0 for none.
    int latestOf(const QString& session);

    // Names the session's station; the events whose results the session already changed
    // learn the name too.
    void setStation(const QString& session, const QString& station);

    // The value of a history text; std::nullopt for an empty text (no result) or one that
    // does not read.
    static std::optional<plj::ws::ResultType> parseValue(const QString& text, bool* ok = nullptr);

private:
    template <class... T>
    std::vector<HistoryRow> select(const char* where, const T&... values);

    Database& db_;
};

}  // namespace plj::server
