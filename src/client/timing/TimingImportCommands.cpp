/*
 * Runs the import of one run file on the communication thread, using the competition's data
 * retrieval and data acquisition services. execute rereads the run file and finds the discipline
 * whose timing id setting matches the file's timing id. It then stores each participant's result
 * through store, which assigns the result by bib, by lane, or by looking up the athlete or team.
 * Any refusal throws a std::runtime_error carrying the message for the user, which ends the import
 * at that point.
 */
#include "client/timing/TimingImportCommands.h"

#include <QRegularExpression>
#include <stdexcept>

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/Language.h"
#include "client/timing/TTimingImportRequest.h"
#include "client/timing/TTimingImportResponse.h"
#include "client/timing/TimingExchange.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

// Every refusal below goes through this throw, so the code after a failed check is not reached.
[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QString quotedName(const TTimingExportParticipant& p) {
    return QStringLiteral("\"%1 %2\"").arg(p.givenName, p.surName);
}

// A start list names the further bibs of a participant after the surname (", 12, 13").
QString plainSurname(const QString& surname) {
    // Example: "Meier, 12, 13" becomes "Meier"; a surname without trailing bibs is unchanged.
    static const QRegularExpression bibs(QStringLiteral("(, [0-9]+)+$"));
    return QString(surname).remove(bibs);
}

std::optional<DisciplinType> targetDiscipline(HttpTransport* http, int eventId, int timingId) {
    const auto drs =
        GetDataRetrievalPortType(false, TCompetitionUrlHolder::instance().getFullUrl(DRS), http);
    const QString key = QString::fromLatin1(TimingImportCommands::kDisciplineTimingIdKey);
    // Scans every discipline of the event and reads its UI value under the timing id key. The
    // first discipline whose trimmed value equals the id in decimal is chosen, so " 7 " matches 7
    // but "07" does not.
    for (const DisciplinType& d : drs->getDisciplines(eventId, std::nullopt, 0)) {
        if (drs->getUiInfo(key, d.DisciplinID).Value.trimmed() == QString::number(timingId))
            return d;
    }
    return std::nullopt;
}

void store(HttpTransport* http, int eventId, const DisciplinType& discipline, int heatNo,
           const TTimingExportParticipant& p) {
    const auto das =
        GetDataAquisitionPortType(false, TCompetitionUrlHolder::instance().getFullUrl(DAS), http);
    const int id = discipline.DisciplinID;
    switch (discipline.ResultAssignment) {
        case ResultAssignmentType::byBib:
            // Assignment by bib needs a positive bib; a bib of 0 or less stops the import.
            if (p.bib <= 0)
                fail(quotedName(p) +
                     QStringLiteral(" hat keine Startnummer. Disziplineinstellungen verlangen "
                                    "Zuordnung über Startnummer. Bitte Disziplineinstellungen "
                                    "ändern oder Lauf manuell eingeben"));
            das->setResult(id, p.bib, false, std::nullopt, 0, 0, p.result, 1);
            return;
        case ResultAssignmentType::byLane:
            // By lane, the result is addressed by the heat number and the participant's position.
            das->setResult(id, 0, false, LaneHeatType{heatNo, p.position}, 0, 0, p.result, 1);
            return;
        case ResultAssignmentType::byAthleteOrTeam:
            break;
    }
    const auto drs =
        GetDataRetrievalPortType(false, TCompetitionUrlHolder::instance().getFullUrl(DRS), http);
    int teamId = 0;
    // A team name found exactly once sets teamId; no match, or several, leave it at 0.
    if (!p.teamName.isEmpty()) {
        const getTeamsResponse teams =
            drs->getTeams(eventId, 0, StringSearchType{p.teamName, true}, 0);
        if (teams.size() == 1)
            teamId = teams.front().TeamID;
    }
    const bool teamDiscipline = discipline.ResultTableType && discipline.ResultTableType->Team;
    // A team discipline needs that team, and the result is stored for the team alone.
    if (teamDiscipline) {
        if (teamId == 0)
            fail(replaceLanguageString(QStringLiteral("%lcTeam% \"")) + p.teamName +
                 QStringLiteral("\" konnte nicht in der Datenbank gefunden werden. Bitte Lauf "
                                "manuell eingeben"));
        das->setResult(id, 0, false, std::nullopt, 0, teamId, p.result, 1);
        return;
    }
    // For single athletes, a found team narrows the search, and the surname is searched without
    // trailing bibs. Exactly one match is required.
    const getAthletesResponse athletes =
        drs->getAthletes(eventId, 0, teamId, 0, StringSearchType{p.givenName, false},
                         StringSearchType{plainSurname(p.surName), false}, 0);
    if (athletes.size() > 1)
        fail(quotedName(p) + QStringLiteral(" konnte nur mehrdeutig in der Datenbank gefunden "
                                            "werden. Bitte Lauf manuell eingeben"));
    if (athletes.empty())
        fail(quotedName(p) + QStringLiteral(" konnte nicht in der Datenbank gefunden werden. "
                                            "Bitte Lauf manuell eingeben"));
    das->setResult(id, 0, false, std::nullopt, athletes.front().AthleteID, 0, p.result, 1);
}

}  // namespace

void TimingImportCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                                   std::unique_ptr<TCommResponse>& response,
                                   TSoapThread* curThread) {
    const auto& req = static_cast<const TTimingImportRequest&>(*request);
    auto* answer = new TTimingImportResponse;
    response.reset(answer);
    answer->path = req.run.path;
    answer->heatNo = req.run.heatNo;
    // Without a thread, the response carries only the path and heat number; nothing is read or
    // stored.
    if (curThread == nullptr)
        return;
    // The file as it is now: a run imported meanwhile (another window, an earlier double
    // click) is not stored a second time.
    const TTimingImportHeat run = TimingExchange::readRunFile(req.run.path);
    // Reported through alreadyImported rather than as an error, so the form shows an information
    // message only.
    if (run.imported) {
        answer->alreadyImported = true;
        return;
    }
    // Any issue in the run file refuses the import before a discipline is looked up, and every
    // issue is listed in the message.
    if (!run.issues.isEmpty()) {
        QString text =
            QStringLiteral("Die Laufdatei ist nicht lesbar; es wurde nichts übernommen.");
        for (const TTimingIssue& issue : run.issues)
            text += QLatin1Char('\n') + issue.message();
        fail(text);
    }
    const std::optional<DisciplinType> discipline =
        targetDiscipline(httprio, req.eventId, run.timingId);
    if (!discipline)
        fail(QStringLiteral("Daten konnten keiner Disziplin zugeordnet werden"));
    answer->disciplineId = discipline->DisciplinID;
    for (const TTimingExportParticipant& p : run.participants) {
        if (!p.result)
            continue;  // no time and no known code: nothing to store
        store(httprio, req.eventId, *discipline, run.heatNo, p);
        // stored counts only the results handed to store; skipped participants are not counted.
        ++answer->stored;
    }
}

}  // namespace plj::client
