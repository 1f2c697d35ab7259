#include "server/services/ParticipationService.h"

#include <map>

#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ServiceHost.h"
#include "server/storage/ObjectStore.h"
#include "server/storage/ParticipationStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

bool isTeamDiscipline(const DisciplinType& d) {
    return d.ResultTableType && d.ResultTableType->Team;
}

// The athlete (single discipline) or team (team discipline) of the discipline's event with
// that id; 248 for a participant of the other kind.
int participantFor(Database& db, const DisciplinType& d, int id) {
    const std::optional<QString> kind = ObjectStore(db).kindOf(id);
    const bool team = isTeamDiscipline(d);
    if (kind && *kind == QLatin1String(team ? "athlete" : "team"))
        FaultCatalog::raise(FaultCatalog::NotForDiscipline, {QString::number(id), d.FullName});
    if (team)
        return ParticipantLookup(db).team(d.CompetitionID, id).id;
    const AthleteRow a = ParticipantLookup(db).athlete(id);
    if (a.competitionId != d.CompetitionID)
        FaultCatalog::raise(FaultCatalog::AthleteMissing, {QString::number(id)});
    return a.id;
}

}  // namespace

void ParticipationService::install(ServiceHost& host) {
    // A heat below 1 is heat 1. Results stay with the participant when it changes heats.
    host.write<dss::assignAthleteToHeat>(
        [](CallContext& ctx, int participantId, int disciplineId, int heatNo, bool) {
            Database& db = ctx.db();
            const DisciplinType d = Lookup(db).discipline(disciplineId);
            const int id = participantFor(db, d, participantId);
            ParticipationStore(db).assign(disciplineId, id, std::max(heatNo, 1));
        });

    // Heat 0 lists every heat.
    host.read<drs::getDisciplinParticipants>([](CallContext& ctx, int disciplineId, int heatNo) {
        Database& db = ctx.db();
        const DisciplinType d = Lookup(db).discipline(disciplineId);
        ParticipationStore store(db);
        ParticipantWire wire(db, d.CompetitionID);
        AthleteStore athletes(db);
        TeamStore teams(db);
        getDisciplinParticipantsResponse answer;
        answer.ParticipantsListLocked = LockType::UNLOCKED;
        answer.maxParticipantsPerHeat = d.maxParticipantsPerHeat;
        answer.ListVersion = store.listVersion(disciplineId);
        for (const ParticipantRow& p : store.list(disciplineId)) {
            if (heatNo != 0 && p.heatNo != heatNo)
                continue;
            if (answer.HeatList.empty() || answer.HeatList.back().HeatNo != p.heatNo)
                answer.HeatList.push_back(HeatParticipantsType{p.heatNo, {}});
            VersionedParticipantsType entry;
            entry.Version = p.version;
            if (isTeamDiscipline(d)) {
                auto team = teams.find(p.participantId);
                if (!team)
                    continue;
                TeamWithAthletesType t;
                t.Team = wire.team(*team);
                for (const AthleteRow& m : athletes.members(team->id))
                    t.Athletes.push_back(wire.athlete(m));
                entry.Team = std::move(t);
            } else {
                auto athlete = athletes.find(p.participantId);
                if (!athlete)
                    continue;
                entry.Athlete = wire.athlete(*athlete);
            }
            answer.HeatList.back().VersionedParticipants.push_back(std::move(entry));
        }
        return answer;
    });
}

}  // namespace plj::server
