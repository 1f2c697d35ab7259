/*
 * Reads and writes result rows. Each insert, change and remove also appends a result_history row
 * through writeHistory, with values in the text form valueText produces. Results are objects:
 * insert allocates the id through ObjectStore before writing the row, and remove deletes the
 * object so the row goes by cascade.
 */
#include "server/storage/ResultStore.h"

#include <QDateTime>
#include <QLocale>

#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// result_entry_bib is keyed by result_id, so the LEFT JOIN adds at most one row per result.
// Results without an entered bib still appear, with e.bib NULL.
constexpr const char* kColumns =
    "SELECT r.id, r.discipline_id, r.attempt, r.athlete_id, r.team_id, r.bib, r.value_type, "
    "r.distance, r.time, r.info, r.rank, r.info_string, e.bib FROM result r "
    "LEFT JOIN result_entry_bib e ON e.result_id = r.id ";

int intOrZero(const Statement& s, int column) {
    return s.isNull(column) ? 0 : s.columnInt(column);
}

// A 0 id or bib is stored as NULL. heldByBibs relies on this through "r.bib IS NOT NULL".
std::optional<int> nullIfZero(int id) {
    return id != 0 ? std::optional<int>(id) : std::nullopt;
}

ResultRow readRow(const Statement& s) {
    ResultRow row;
    row.id = s.columnInt(0);
    row.disciplineId = s.columnInt(1);
    row.attempt = s.columnInt(2);
    row.athleteId = intOrZero(s, 3);
    row.teamId = intOrZero(s, 4);
    row.bib = intOrZero(s, 5);
    ResultType& v = row.value;
    // A name that does not read falls back to the enum's default value.
    v.Type_ = enumFromName<ResultValueType>(s.columnText(6)).value_or(ResultValueType{});
    v.DistanceInMeter = s.columnDouble(7);
    v.TimeInSeconds = s.columnDouble(8);
    v.Info = enumFromName<ResultInfo>(s.columnText(9)).value_or(ResultInfo{});
    v.Rank = s.columnInt(10);
    v.InfoString = s.columnText(11);
    // A bib-held result reports its own bib. Otherwise the bib comes from result_entry_bib, or 0.
    row.enteredBib = row.bib != 0 ? row.bib : intOrZero(s, 12);
    return row;
}

}  // namespace

// where follows the LEFT JOIN directly, so it may add joins before its WHERE, as heldByBibs does.
template <class... T>
std::vector<ResultRow> ResultStore::select(const char* where, const T&... values) {
    Statement s = db_.prepare((QByteArray(kColumns) + where).constData());
    s.bindAll(values...);
    std::vector<ResultRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

std::vector<ResultRow> ResultStore::ofDiscipline(int disciplineId) {
    return select("WHERE r.discipline_id = ? ORDER BY r.id", disciplineId);
}

std::vector<ResultRow> ResultStore::ofAttempt(int disciplineId, int attempt) {
    return select("WHERE r.discipline_id = ? AND r.attempt = ? ORDER BY r.id", disciplineId,
                  attempt);
}

// ?1 appears twice but binds the single value to both.
std::vector<ResultRow> ResultStore::heldBy(int participantId) {
    return select("WHERE r.athlete_id = ?1 OR r.team_id = ?1 ORDER BY r.id", participantId);
}

// result has no competition column, so the event is reached through its discipline.
std::vector<ResultRow> ResultStore::heldByBibs(int competitionId) {
    return select(
        "JOIN discipline d ON d.id = r.discipline_id "
        "WHERE d.competition_id = ? AND r.bib IS NOT NULL ORDER BY r.id",
        competitionId);
}

// FloatingPointShortest writes the shortest text that reads back to the same double, so parseValue
// restores the value exactly. Example: 3.4 gives "Distance 3.4". A type outside the cases gives an
// empty text, which the history reads as no result.
QString ResultStore::valueText(const ResultType& value) {
    switch (value.Type_) {
        case ResultValueType::Distance:
            return QStringLiteral("Distance %1")
                .arg(QString::number(value.DistanceInMeter, 'g', QLocale::FloatingPointShortest));
        case ResultValueType::Time:
            return QStringLiteral("Time %1").arg(
                QString::number(value.TimeInSeconds, 'g', QLocale::FloatingPointShortest));
        case ResultValueType::Info:
            return QStringLiteral("Info %1").arg(QLatin1String(enumName(value.Info)));
        case ResultValueType::Rank:
            return QStringLiteral("Rank %1").arg(value.Rank);
        case ResultValueType::InfoString:
            return QStringLiteral("InfoString %1").arg(value.InfoString);
    }
    return QString();
}

void ResultStore::writeHistory(int competitionId, const ResultRow& row, int participantId,
                               const QString& oldValue, const QString& newValue) {
    db_.prepare(
           "INSERT INTO result_history(competition_id, time, session, provider_id, "
           "participant_id, bib, attempt, old_value, new_value) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(competitionId, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
                 sessionId_, row.disciplineId, nullIfZero(participantId), nullIfZero(row.bib),
                 row.attempt, oldValue, newValue)
        .run();
}

// The object is allocated first, owned by the event, because result.id references object(id).
int ResultStore::insert(int competitionId, const ResultRow& row, int participantId) {
    const int id = ObjectStore(db_).allocate("result", competitionId);
    const ResultType& v = row.value;
    db_.prepare(
           "INSERT INTO result(id, discipline_id, attempt, athlete_id, team_id, bib, value_type, "
           "distance, time, info, rank, info_string) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(id, row.disciplineId, row.attempt, nullIfZero(row.athleteId),
                 nullIfZero(row.teamId), nullIfZero(row.bib), enumName(v.Type_), v.DistanceInMeter,
                 v.TimeInSeconds, enumName(v.Info), v.Rank, v.InfoString)
        .run();
    // A bib-held result already keeps its bib in result.bib, so only the other results get an
    // entry-bib row.
    if (row.bib == 0 && row.enteredBib != 0)
        setEnteredBib(id, row.enteredBib);
    writeHistory(competitionId, row, participantId, QString(), valueText(v));
    return id;
}

// Delete then insert replaces any earlier bib. A bib of 0 only clears it.
void ResultStore::setEnteredBib(int resultId, int bib) {
    db_.prepare("DELETE FROM result_entry_bib WHERE result_id = ?").bindAll(resultId).run();
    if (bib != 0) {
        db_.prepare("INSERT INTO result_entry_bib(result_id, bib) VALUES (?, ?)")
            .bindAll(resultId, bib)
            .run();
    }
}

// Only the value columns change; the holder and attempt stay. The history's old value comes from
// row.value, so row must be the stored state before the change.
void ResultStore::change(int competitionId, const ResultRow& row, const ResultType& value,
                         int participantId) {
    db_.prepare(
           "UPDATE result SET value_type = ?, distance = ?, time = ?, info = ?, rank = ?, "
           "info_string = ? WHERE id = ?")
        .bindAll(enumName(value.Type_), value.DistanceInMeter, value.TimeInSeconds,
                 enumName(value.Info), value.Rank, value.InfoString, row.id)
        .run();
    writeHistory(competitionId, row, participantId, valueText(row.value), valueText(value));
}

// The history references the discipline and participant, not the result, so its row outlives the
// removal.
void ResultStore::remove(int competitionId, const ResultRow& row, int participantId) {
    writeHistory(competitionId, row, participantId, valueText(row.value), QString());
    // The result is an object: removing that also removes the row and its UI information.
    ObjectStore(db_).remove(row.id);
}

}  // namespace plj::server
