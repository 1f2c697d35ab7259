/*
 * Serves the result history: the changes of one result cell, of a participant and of an event
 * within a time window, the station name of a session, and the undo of one change. Stored history
 * rows become wire types through wire(), and their value texts are parsed back into results. An
 * undo must pass several checks in order: the change exists, its discipline and participant are
 * still known, it is the newest change of its cell, and its old value can be read. Only then is
 * the old value stored again through ResultService::storeResult. Faults carry texts built by
 * readable, readableTime and who.
 */
#include "server/services/ResultHistoryService.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

#include "protocol/ResultHistoryPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ResultService.h"
#include "server/services/ServiceHost.h"
#include "server/storage/ResultHistoryStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// Faults of the result history (350-359); their texts are in FaultCatalog.cpp.
enum HistoryFault {
    ChangeMissing = 350,
    ChangeSuperseded = 351,
    ChangeNotUndoable = 352,
};

constexpr int kMaxStationName = 100;
constexpr int kDefaultLimit = 200;
constexpr int kMaxLimit = 5000;

ResultChangeType wire(const HistoryRow& r) {
    ResultChangeType c;
    c.ChangeID = r.id;
    c.Time = r.time;
    c.SessionID = r.session;
    c.Station = r.station;
    c.DisciplineID = r.disciplineId;
    c.ParticipantID = r.participantId;
    c.Bib = r.bib;
    c.Attempt = r.attempt;
    // Old and new values are kept as text; an empty optional here means the change had no result
    // on that side.
    c.OldValue = ResultHistoryStore::parseValue(r.oldValue);
    c.NewValue = ResultHistoryStore::parseValue(r.newValue);
    return c;
}

ResultChangeTypes wire(const std::vector<HistoryRow>& rows) {
    ResultChangeTypes out;
    out.reserve(rows.size());
    for (const HistoryRow& r : rows)
        out.push_back(wire(r));
    return out;
}

// A stored value as a person reads it in a message.
QString readable(const QString& text) {
    // parseValue gives no value both for a stored "no result" (ok set) and for unreadable text (ok
    // not set); unreadable text is shown as it was stored.
    bool ok = false;
    const std::optional<ResultType> v = ResultHistoryStore::parseValue(text, &ok);
    if (!v)
        return ok ? QStringLiteral("kein Ergebnis") : text;
    // The German locale writes a decimal comma, so a distance of 12.5 reads "12,50 m".
    const QLocale german(QLocale::German, QLocale::Germany);
    switch (v->Type_) {
        case ResultValueType::Distance:
            return german.toString(v->DistanceInMeter, 'f', 2) + QStringLiteral(" m");
        case ResultValueType::Time:
            return german.toString(v->TimeInSeconds, 'f', 2) + QStringLiteral(" s");
        case ResultValueType::Info:
            return QLatin1String(enumName(v->Info));
        case ResultValueType::Rank:
            return QStringLiteral("Platz %1").arg(v->Rank);
        case ResultValueType::InfoString:
            return QLatin1Char('"') + v->InfoString + QLatin1Char('"');
    }
    // Reached only when Type_ holds a value the switch does not name; the stored text is shown
    // instead.
    return text;
}

QString readableTime(const QString& iso) {
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // Text that is not a valid ISO time is shown as stored; a valid time is shown in local time.
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : iso;
}

QString who(const HistoryRow& r) {
    // A session that never set a station name is named by its session number.
    return r.station.isEmpty() ? QStringLiteral("Sitzung %1").arg(r.session)
                               : QStringLiteral("Arbeitsplatz \"%1\"").arg(r.station);
}

// A time bound as the history stores times (UTC, ISO with milliseconds); empty stays open.
QString bound(const QString& text) {
    // Blank or whitespace-only text leaves that end of the window open.
    if (text.trimmed().isEmpty())
        return QString();
    const QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        FaultCatalog::raise(FaultCatalog::InvalidParameterValue, {text.left(80)});
    // Converts to UTC so that a bound given with any offset matches the stored UTC times.
    return t.toUTC().toString(Qt::ISODateWithMs);
}

undoResultChangeResponse undo(CallContext& ctx, int changeId) {
    Database& db = ctx.db();
    ResultHistoryStore history(db);
    const std::optional<HistoryRow> row = history.byId(changeId);
    if (!row)
        FaultCatalog::raise(ChangeMissing, {QString::number(changeId)});
    const QString id = QString::number(changeId);
    if (row->disciplineId == 0) {
        FaultCatalog::raise(ChangeNotUndoable,
                            {id, QStringLiteral("die Disziplin existiert nicht mehr.")});
    }
    if (row->participantId == 0 && row->bib == 0) {
        FaultCatalog::raise(ChangeNotUndoable,
                            {id, QStringLiteral("der Teilnehmer existiert nicht mehr.")});
    }
    // Only the newest change of a cell can be undone: anything else would overwrite what was
    // entered after it.
    const std::optional<HistoryRow> latest = history.latestOfCell(*row);
    if (latest && latest->id != row->id) {
        FaultCatalog::raise(ChangeSuperseded,
                            {readable(latest->newValue), readableTime(latest->time), who(*latest)});
    }
    // readOk tells a stored "no result" (undo then removes the cell's result) apart from text that
    // cannot be parsed.
    bool readOk = false;
    const std::optional<ResultType> previous =
        ResultHistoryStore::parseValue(row->oldValue, &readOk);
    if (!readOk) {
        FaultCatalog::raise(
            ChangeNotUndoable,
            {id,
             QStringLiteral("der frühere Wert \"%1\" ist unlesbar.").arg(row->oldValue.left(80))});
    }
    const DisciplinType d = Lookup(db).discipline(row->disciplineId);
    const bool team = d.ResultTableType && d.ResultTableType->Team;
    // A bib-entered change is stored again by bib with athlete and team 0, so storeResult sees
    // exactly one participant. Without a bib, participantId goes to the athlete or the team,
    // depending on the table.
    const int athlete = row->bib == 0 && !team ? row->participantId : 0;
    const int teamId = row->bib == 0 && team ? row->participantId : 0;
    const setResultResponse stored = ResultService::storeResult(
        ctx, row->disciplineId, row->bib, athlete, teamId, previous, row->attempt);
    undoResultChangeResponse answer;
    // storeResult records the restore as a new change of this session. A newest id above the
    // undone one is that change; otherwise 0 is answered.
    const int written = history.latestOf(ctx.sessionId());
    answer.ChangeID = written > row->id ? written : 0;
    answer.NotAParticipantWarning = stored.NotAParticipantWarning;
    return answer;
}

}  // namespace

void ResultHistoryService::install(ServiceHost& host) {
    host.read<rhs::getCellHistory>([](CallContext& ctx, int disciplineId, int participantId,
                                      int bib, int attempt) {
        return wire(ResultHistoryStore(ctx.db()).ofCell(disciplineId, participantId, bib, attempt));
    });
    host.read<rhs::getParticipantHistory>([](CallContext& ctx, int participantId) {
        return wire(ResultHistoryStore(ctx.db()).ofParticipant(participantId));
    });
    host.read<rhs::getDisciplineHistory>([](CallContext& ctx, int competitionId, int disciplineId,
                                            const QString& from, const QString& to, int limit) {
        // A limit of 0 or less means 200 rows, and any limit above 5000 is cut to 5000, so 10000
        // asks for 5000.
        if (limit <= 0)
            limit = kDefaultLimit;
        return wire(ResultHistoryStore(ctx.db()).ofEvent(competitionId, disciplineId, bound(from),
                                                         bound(to), std::min(limit, kMaxLimit)));
    });
    host.write<rhs::undoResultChange>(
        [](CallContext& ctx, int changeId) { return undo(ctx, changeId); });
    host.write<rhs::setStationName>([](CallContext& ctx, const QString& stationName) {
        // Runs of whitespace collapse to single spaces before the cut to 100 characters, so a name
        // of only spaces becomes empty and is refused.
        const QString name = stationName.simplified().left(kMaxStationName);
        if (name.isEmpty())
            FaultCatalog::raise(FaultCatalog::EmptyName);
        ResultHistoryStore(ctx.db()).setStation(ctx.sessionId(), name);
    });
}

}  // namespace plj::server
