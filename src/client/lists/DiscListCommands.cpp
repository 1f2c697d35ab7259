/*
 * Runs the requests of the competition list window on its command thread. execute reads the
 * request's kind and calls the matching data retrieval, competition management or discipline setup
 * service, filling a TDiscListResponse that is created first. Each service proxy is built per call
 * from the current competition's URL. A load gathers the event's disciplines, its age classes and
 * the UI infos their display needs; for a chosen discipline it also gathers that discipline's
 * participants, squads and schedule. Timing ids are stored as UI infos: one per discipline, plus a
 * counter per event.
 */
#include "client/lists/DiscListCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/lists/TDiscListRequest.h"
#include "client/lists/TDiscListResponse.h"
#include "client/results/DisciplineInfo.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

// Parses the trimmed text as an integer, and empty or non-numeric text gives the fallback. For
// example, " 7 " gives 7, and "" gives the fallback.
int numberOr(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void load(HttpTransport* http, const DiscListRequestData& r, TDiscListResponse& answer) {
    const auto drs = GetDataRetrievalPortType(false, url(DRS), http);
    const int event = getCompetitionId(true);
    answer.disciplines = drs->getDisciplines(event, std::nullopt, 0);
    // For the age class the window names.
    answer.ageClasses = drs->getAgeClasses(event, std::nullopt);
    // The constraint check runs only when it is asked for and a discipline is chosen; a
    // disciplineId of 0 means none throughout.
    if (r.checkConstraints && r.disciplineId != 0)
        answer.invalidParticipants = drs->checkParticipantConstraints({r.disciplineId}, 0);
    // The keys of all disciplines are gathered so that the UI infos come in a single call, which
    // is skipped when no discipline yields a key.
    std::vector<UiInfoKey> keys;
    for (const DisciplinType& d : answer.disciplines) {
        for (const UiInfoKey& key : TDisciplineInfo::fromDisciplin(d).uiInfoKeys())
            keys.push_back(key);
    }
    if (!keys.empty())
        answer.uiInfos = drs->getUiInfos(keys);
    if (r.disciplineId != 0) {
        answer.participants = drs->getDisciplinParticipants(r.disciplineId, 0);
        answer.squads = drs->getSquadDiscAssignments(r.disciplineId);
        answer.schedule = drs->getDisciplineSchedule(0, r.disciplineId, 0);
    }
}

// Each discipline keeps its timing id; new ids come from one counter per event, from 1.
int timingId(HttpTransport* http, int disciplineId) {
    const auto drs = GetDataRetrievalPortType(false, url(DRS), http);
    const QString own = QString::fromLatin1(DiscListCommands::kDisciplineTimingIdKey);
    // A missing or unparsable value gives -1. That value, or a stored 0 or negative number, fails
    // the check below and leads to a new id.
    const int id = numberOr(drs->getUiInfo(own, disciplineId).Value, -1);
    if (id >= 1)
        return id;
    const int event = getCompetitionId(true);
    const QString counter = QString::fromLatin1(DiscListCommands::kNextTimingIdKey);
    // The counter starts at 1 when the event has none. For example, a stored 4 gives this
    // discipline 4 and leaves 5 for the next one.
    const int next = numberOr(drs->getUiInfo(counter, event).Value, 1);
    const auto cms = GetCompetitionManagementPortType(false, url(CMS), http);
    cms->setUiInfo(counter, QString::number(next + 1), event, false);
    cms->setUiInfo(own, QString::number(next), disciplineId, false);
    return next;
}

}  // namespace

void DiscListCommands::execute(HttpTransport* httprio, const TCommRequest* request,
                               std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // The response is created and handed to the caller first, so the caller gets an answer even
    // when no thread is given or the kind is unknown.
    const auto& req = static_cast<const TDiscListRequest&>(*request);
    auto* answer = new TDiscListResponse(req);
    response.reset(answer);
    // Without a thread the answer stays empty and no service is called.
    if (curThread == nullptr)
        return;
    const DiscListRequestData& r = req.data;
    // The same force flag is passed to removals and to squad assignments and removals.
    const bool force = r.hasFlag(dlf_ForceRemoveAssignedResults);
    switch (r.kind) {
        case dl_Load:
            load(httprio, r, *answer);
            break;
        case dl_Assign: {
            // The ids one after the other into the heat, then their final positions together.
            const auto dss = GetDisciplinSetupPortType(false, url(DSS), httprio);
            // Positions count up from r.position in list order: position 3 with three ids gives 3,
            // 4 and 5. A position of 0 only assigns the heat and sets no positions.
            PosAssignmentsTypes positions;
            for (std::size_t i = 0; i < r.participantIds.size(); ++i) {
                dss->assignAthleteToHeat(r.participantIds[i], r.disciplineId, r.heatNo, false);
                if (r.position != 0)
                    positions.push_back({r.participantIds[i], 0, r.position + int(i)});
            }
            if (!positions.empty())
                dss->setPosition(r.disciplineId, positions, false);
            answer->participantsChanged = !r.fromOwnList;
            break;
        }
        case dl_Remove: {
            const auto dss = GetDisciplinSetupPortType(false, url(DSS), httprio);
            PosAssignmentsTypes positions;
            // Each id to remove is sent with position -1 in a single setPosition call.
            for (int id : r.participantIds)
                positions.push_back({id, 0, -1});
            dss->setPosition(r.disciplineId, positions, force);
            answer->participantsChanged = true;
            break;
        }
        case dl_TimingId:
            answer->timingId = timingId(httprio, r.disciplineId);
            break;
        case dl_AssignSquads:
        case dl_RemoveSquads: {
            const auto dss = GetDisciplinSetupPortType(false, url(DSS), httprio);
            // Assigning and removing squads differ only in the assignment type; dlf_ForceAgeClass
            // and the force flag are passed through.
            dss->assignSquadsToDisc(
                r.kind == dl_AssignSquads ? AssignmentType::ASSIGN : AssignmentType::REMOVE,
                r.disciplineId, r.squadIds, r.hasFlag(dlf_ForceAgeClass), force);
            break;
        }
        case dl_Lock: {
            const auto dss = GetDisciplinSetupPortType(false, url(DSS), httprio);
            dss->setParticipantListLock(r.disciplineId, r.lock);
            break;
        }
        case dl_AssignFittingSquads: {
            const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
            const auto info = drs->getDisciplineInfo(r.disciplineId, 0, 0);
            // When the info holds no discipline, the squads are asked for with age class 0.
            const int ageClass = info.Disciplin ? info.Disciplin->AgeClassID : 0;
            IDTypes ids;
            for (const SquadType& s :
                 drs->getSquads(getCompetitionId(true), ageClass, r.disciplineId).Squads)
                ids.push_back(s.SquadID);
            // No assignment call is made when no squad is found.
            if (!ids.empty()) {
                const auto dss = GetDisciplinSetupPortType(false, url(DSS), httprio);
                dss->assignSquadsToDisc(AssignmentType::ASSIGN, r.disciplineId, ids, false, false);
            }
            break;
        }
        // Unknown kinds return the answer as created, with nothing filled in.
        default:
            break;
    }
}

}  // namespace plj::client
