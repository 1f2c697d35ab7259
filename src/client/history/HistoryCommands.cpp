/*
 * Runs the history windows' requests against the result history service and announces this PC's
 * name to each new session. runHistoryCommand first puts a THistoryResponse of the asked kind into
 * the slot. When it runs on a thread, it then calls the service method chosen by the request kind.
 * The event list also fetches discipline and participant names from the data retrieval service.
 */
#include "client/history/HistoryCommands.h"

#include <QSysInfo>
#include <memory>

#include <QMutex>
#include <QSet>

#include "client/backend/SessionStartHook.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/PortType.h"
#include "protocol/ResultHistoryPortType.h"

namespace plj::client {

using namespace plj::ws;

QString resultHistoryAddress() {
    // Every service lives beside the others under the same prefix.
    QString address = TCompetitionUrlHolder::instance().getFullUrl(CMS);
    const QString own = webServicePath(CMS);
    if (address.endsWith(own))
        address.chop(own.size());
    return address + QLatin1String(portTypeInfo(kResultHistoryPort).serviceName) + QLatin1Char('/');
}

namespace {

void loadNames(DataRetrievalPortType& drs, int competitionId, THistoryResponse& out) {
    for (const DisciplinType& d : drs.getDisciplines(competitionId, std::nullopt, 0))
        out.disciplineNames.insert(d.DisciplinID, d.FullName.isEmpty() ? d.Name : d.FullName);
    for (const AthleteType& a :
         drs.getAthletes(competitionId, 0, 0, 0, std::nullopt, std::nullopt, 0)) {
        // Athletes without a name are left out, so their rows show the bare id.
        if (a.Name)
            out.participantNames.insert(a.AthleteID,
                                        a.Name->surName + QStringLiteral(", ") + a.Name->givenName);
    }
    for (const TeamType& t : drs.getTeams(competitionId, 0, std::nullopt, 0))
        out.participantNames.insert(t.TeamID, t.Name);
}

}  // namespace

void runHistoryCommand(HttpTransport* httprio, const TCommRequest* request,
                       std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const THistoryRequest&>(*request);
    auto* resp = new THistoryResponse;
    // The response is set before the thread check, so even the early return leaves the caller a
    // response of the asked kind.
    response.reset(resp);
    resp->kind = req.kind;
    if (curThread == nullptr)
        return;
    auto history = GetResultHistoryPortType(false, resultHistoryAddress(), httprio);
    switch (req.kind) {
        case THistoryRequest::Kind::Event: {
            resp->changes = history->getDisciplineHistory(req.competitionId, req.disciplineId,
                                                          req.from, req.to, req.limit);
            auto drs = GetDataRetrievalPortType(
                false, TCompetitionUrlHolder::instance().getFullUrl(DRS), httprio);
            loadNames(*drs, req.competitionId, *resp);
            break;
        }
        case THistoryRequest::Kind::Cell:
            resp->changes =
                history->getCellHistory(req.disciplineId, req.participantId, req.bib, req.attempt);
            break;
        case THistoryRequest::Kind::Undo: {
            const undoResultChangeResponse r = history->undoResultChange(req.changeId);
            resp->written = r.ChangeID;
            resp->notAParticipant = r.NotAParticipantWarning;
            break;
        }
        case THistoryRequest::Kind::UndoNewest: {
            const ResultChangeTypes cell =
                history->getCellHistory(req.disciplineId, req.participantId, req.bib, req.attempt);
            // No change in the cell leaves written at 0, which the form reports as nothing to
            // undo.
            if (cell.empty())
                break;
            // A cell's changes come oldest first, so back() is the newest one.
            const undoResultChangeResponse r = history->undoResultChange(cell.back().ChangeID);
            resp->written = r.ChangeID;
            resp->notAParticipant = r.NotAParticipantWarning;
            resp->changes = {cell.back()};
            break;
        }
    }
}

QString stationName() {
    const QString host = QSysInfo::machineHostName().trimmed();
    return host.isEmpty() ? QStringLiteral("Unbenannter Arbeitsplatz") : host;
}

void installStationAnnouncement() {
    struct Announced {
        QMutex lock;
        QSet<QString> sessions;
    };
    // The set is shared by every call of the hook; the lock covers sessions that start at the same
    // time.
    auto announced = std::make_shared<Announced>();
    const QString name = stationName();
    setSessionStartHook([announced, name](HttpTransport* httprio, const QString& session) {
        {
            const QMutexLocker guard(&announced->lock);
            if (announced->sessions.contains(session))
                return;
            // Once per session, also when the server cannot take it (an older server).
            announced->sessions.insert(session);
        }
        // The service call is made after the lock is released, so other sessions do not wait on
        // it.
        GetResultHistoryPortType(false, resultHistoryAddress(), httprio)->setStationName(name);
    });
}

}  // namespace plj::client
