/*
 * Reads the result history and records which station each session entered results from. Every
 * reader builds one query from kColumns plus its own WHERE and ORDER BY, binds the values in
 * placeholder order and turns each row into a HistoryRow through readRow. setStation writes the
 * station tables that kColumns reads. parseValue turns a stored history text back into a
 * ResultType.
 */
#include "server/storage/ResultHistoryStore.h"

#include <QDateTime>

#include "server/storage/Database.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// A session's station as kept with the event, else as the session reported it.
constexpr const char* kColumns =
    "SELECT h.id, h.competition_id, h.time, h.session, "
    "COALESCE((SELECT MIN(e.station) FROM event_station e "
    "WHERE e.competition_id = h.competition_id AND e.session = h.session), "
    "(SELECT s.station FROM session_station s WHERE s.session = h.session), ''), "
    "h.provider_id, h.participant_id, h.bib, h.attempt, h.old_value, h.new_value "
    "FROM result_history h ";

// provider_id, participant_id and bib are NULL when the discipline or participant was removed or
// the result had no bib, so they read as 0.
int intOrZero(const Statement& s, int column) {
    return s.isNull(column) ? 0 : s.columnInt(column);
}

// Column numbers follow kColumns. Column 4 is the COALESCE: the station the event kept for the
// session, else the one the session reported, else ''. It is never NULL.
HistoryRow readRow(const Statement& s) {
    HistoryRow r;
    r.id = s.columnInt(0);
    r.competitionId = s.columnInt(1);
    r.time = s.columnText(2);
    r.session = s.columnText(3);
    r.station = s.columnText(4);
    r.disciplineId = intOrZero(s, 5);
    r.participantId = intOrZero(s, 6);
    r.bib = intOrZero(s, 7);
    r.attempt = s.columnInt(8);
    r.oldValue = s.columnText(9);
    r.newValue = s.columnText(10);
    return r;
}

}  // namespace

// where is appended right after "FROM result_history h ", so it must begin with WHERE. The values
// bind to its ? placeholders in order.
template <class... T>
std::vector<HistoryRow> ResultHistoryStore::select(const char* where, const T&... values) {
    Statement s = db_.prepare((QByteArray(kColumns) + where).constData());
    s.bindAll(values...);
    std::vector<HistoryRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

// id is the history's primary key, so there is at most one row.
std::optional<HistoryRow> ResultHistoryStore::byId(int id) {
    std::vector<HistoryRow> rows = select("WHERE h.id = ?", id);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// disciplineId is matched against provider_id. Rows come by ascending id, so oldest first.
// Example: bib 12, attempt 2 gives every change with that provider, bib 12 and attempt 2, whoever
// held the bib.
std::vector<HistoryRow> ResultHistoryStore::ofCell(int disciplineId, int participantId, int bib,
                                                   int attempt) {
    if (bib != 0) {
        return select("WHERE h.provider_id = ? AND h.bib = ? AND h.attempt = ? ORDER BY h.id",
                      disciplineId, bib, attempt);
    }
    // By participant: also what their bibs held for them.
    return select(
        "WHERE h.provider_id = ? AND h.participant_id = ? AND h.attempt = ? ORDER BY h.id",
        disciplineId, participantId, attempt);
}

std::vector<HistoryRow> ResultHistoryStore::ofParticipant(int participantId) {
    return select("WHERE h.participant_id = ? ORDER BY h.id", participantId);
}

// Each optional condition adds one placeholder. The binds below must follow the same order and the
// same tests, with limit always last. Example: disciplineId 0, from empty, to set gives
// competition 1, to 2, limit 3. The time bounds compare as text against the stored ISO strings.
std::vector<HistoryRow> ResultHistoryStore::ofEvent(int competitionId, int disciplineId,
                                                    const QString& from, const QString& to,
                                                    int limit) {
    QByteArray sql = QByteArray(kColumns) + "WHERE h.competition_id = ?";
    if (disciplineId != 0)
        sql += " AND h.provider_id = ?";
    if (!from.isEmpty())
        sql += " AND h.time >= ?";
    if (!to.isEmpty())
        sql += " AND h.time <= ?";
    sql += " ORDER BY h.id DESC LIMIT ?";
    Statement s = db_.prepare(sql.constData());
    int i = 1;
    s.bind(i++, competitionId);
    if (disciplineId != 0)
        s.bind(i++, disciplineId);
    if (!from.isEmpty())
        s.bind(i++, from);
    if (!to.isEmpty())
        s.bind(i++, to);
    s.bind(i, limit);
    std::vector<HistoryRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

// This is the same query ofCell runs, so a row with bib 0 is looked up by participant. back() is
// the highest id.
std::optional<HistoryRow> ResultHistoryStore::latestOfCell(const HistoryRow& row) {
    std::vector<HistoryRow> cell =
        ofCell(row.disciplineId, row.participantId, row.bib, row.attempt);
    if (cell.empty())
        return std::nullopt;
    return cell.back();
}

// MAX over no rows still yields one row holding NULL, which intOrZero turns into 0.
int ResultHistoryStore::latestOf(const QString& session) {
    Statement s = db_.prepare("SELECT MAX(id) FROM result_history WHERE session = ?");
    s.bindAll(session);
    return s.step() ? intOrZero(s, 0) : 0;
}

// The upsert keeps one station per session, and a later report replaces it.
void ResultHistoryStore::setStation(const QString& session, const QString& station) {
    db_.prepare(
           "INSERT INTO session_station(session, station, time) VALUES (?, ?, ?) "
           "ON CONFLICT(session) DO UPDATE SET station = excluded.station, time = excluded.time")
        .bindAll(session, station, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
        .run();
    // This back-fills the events this session already wrote history for. The
    // result_history_names_station trigger covers later inserts. An event that already has a
    // station for the session keeps it, and kColumns prefers that kept name over the session's
    // current one.
    db_.prepare(
           "INSERT INTO event_station(competition_id, session, station) "
           "SELECT DISTINCT h.competition_id, h.session, ? FROM result_history h "
           "WHERE h.session = ? AND NOT EXISTS (SELECT 1 FROM event_station e "
           "WHERE e.competition_id = h.competition_id AND e.session = h.session)")
        .bindAll(station, session)
        .run();
}

// ok is set true first, so an empty text comes back as nullopt with ok true (no result). An
// unreadable text comes back as nullopt with ok false.
std::optional<ResultType> ResultHistoryStore::parseValue(const QString& text, bool* ok) {
    if (ok != nullptr)
        *ok = true;
    if (text.isEmpty())
        return std::nullopt;
    // The text splits at its first space. "Distance 3.4" gives kind "Distance" and rest "3.4".
    // Without a space, rest is empty, so Distance, Time, Rank and Info fail to read, but
    // InfoString reads as an empty string.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    const QString kind = space < 0 ? text : text.left(space);
    const QString rest = space < 0 ? QString() : text.mid(space + 1);
    ResultType v;
    bool read = true;
    if (const auto type = enumFromName<ResultValueType>(kind)) {
        v.Type_ = *type;
        switch (*type) {
            case ResultValueType::Distance:
                v.DistanceInMeter = rest.toDouble(&read);
                break;
            case ResultValueType::Time:
                v.TimeInSeconds = rest.toDouble(&read);
                break;
            case ResultValueType::Info:
                if (const auto info = enumFromName<ResultInfo>(rest)) {
                    v.Info = *info;
                } else {
                    read = false;
                }
                break;
            case ResultValueType::Rank:
                v.Rank = rest.toInt(&read);
                break;
            case ResultValueType::InfoString:
                v.InfoString = rest;
                break;
        }
    } else {
        read = false;
    }
    if (ok != nullptr)
        *ok = read;
    if (!read)
        return std::nullopt;
    return v;
}

}  // namespace plj::server
