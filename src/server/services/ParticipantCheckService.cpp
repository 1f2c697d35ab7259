#include "server/services/ParticipantCheckService.h"

#include <set>

#include "core/GermanCollation.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/evaluation/ProviderGraph.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ServiceHost.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/ParticipationStore.h"

#include <algorithm>

namespace plj::server {

using namespace plj::ws;

namespace {

// The rules as the age class encodes them: minimum 0 = no lower bound; a maximum below the
// minimum, or not above 0, = no upper bound (a team of at most 0 members cannot be meant);
// per-gender minimum 0 = the mix is not checked; "less than" limits 0 (or below) = unlimited.
FailedParticipantConstraintType check(const AgeClassType& rules,
                                      const std::vector<AthleteRow>& members) {
    const int count = int(members.size());
    int male = 0;
    int female = 0;
    for (const AthleteRow& m : members) {
        male += m.gender == GenderType::MALE ? 1 : 0;
        female += m.gender == GenderType::FEMALE ? 1 : 0;
    }
    const bool hasMax = rules.MaxTeamMembers > 0 && rules.MaxTeamMembers >= rules.MinTeamMembers;
    FailedParticipantConstraintType failed;
    failed.InvalidNoOfMembers =
        count < rules.MinTeamMembers || (hasMax && count > rules.MaxTeamMembers);
    failed.MixedGendersViolation =
        rules.MinMembersPerGender > 0 &&
        (male < rules.MinMembersPerGender || female < rules.MinMembersPerGender);
    failed.MaxMaleViolation = rules.MaleMembersLessThan > 0 && male >= rules.MaleMembersLessThan;
    failed.MaxFemaleViolation =
        rules.FemaleMembersLessThan > 0 && female >= rules.FemaleMembersLessThan;
    return failed;
}

bool any(const FailedParticipantConstraintType& f) {
    return f.InvalidNoOfMembers || f.MixedGendersViolation || f.MaxMaleViolation ||
           f.MaxFemaleViolation;
}

// The teams taking part in the providers' source disciplines: the teams of a team discipline,
// the teams of the athletes of a single discipline.
std::set<int> teamsOfProviders(Database& db, const IDTypes& providerIds) {
    ProviderGraph graph(db);
    Lookup lookup(db);
    ParticipationStore participation(db);
    std::set<int> teams;
    for (int providerId : providerIds) {
        lookup.provider(providerId);
        for (int disciplineId : graph.sourceDisciplines(providerId)) {
            const DisciplinType d = lookup.discipline(disciplineId);
            teams.merge(
                participation.teamsIn(disciplineId, d.ResultTableType && d.ResultTableType->Team));
        }
    }
    return teams;
}

}  // namespace

void ParticipantCheckService::install(ServiceHost& host) {
    // Without providers: every team of the event. With providers: the teams taking part in
    // them. One entry per team that breaks a rule of its age class, in the teams' name order.
    host.read<drs::checkParticipantConstraints>([](CallContext& ctx, const IDTypes& providerIds,
                                                   int competitionId) {
        Database& db = ctx.db();
        std::vector<TeamRow> teams;
        if (providerIds.empty()) {
            Lookup(db).competition(competitionId);
            teams = TeamStore(db).all(competitionId);
        } else {
            const std::set<int> ids = teamsOfProviders(db, providerIds);
            TeamStore store(db);
            for (int id : ids) {
                if (auto t = store.find(id))
                    teams.push_back(*t);
            }
            std::stable_sort(teams.begin(), teams.end(), [](const TeamRow& a, const TeamRow& b) {
                return GermanCollation::less(a.name, b.name);
            });
        }
        checkParticipantConstraintsResponse answer;
        AthleteStore athletes(db);
        AgeClassStore ageClasses(db);
        std::map<int, ParticipantWire> wires;
        for (const TeamRow& team : teams) {
            const auto ageClass = ageClasses.find(team.ageClassId);
            if (!ageClass)
                continue;
            const FailedParticipantConstraintType failed =
                check(ageClass->ageClass, athletes.members(team.id));
            if (!any(failed))
                continue;
            auto wire = wires.try_emplace(team.competitionId, db, team.competitionId).first;
            InvalidParticipantType entry;
            entry.FailedConstraints = failed;
            entry.FailedObject = FailedObjectType{std::nullopt, wire->second.team(team)};
            answer.push_back(std::move(entry));
        }
        return answer;
    });
}

}  // namespace plj::server
